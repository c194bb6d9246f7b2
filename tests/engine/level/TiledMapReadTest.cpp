// A small hand-written level read back exactly: sizes, tilesets (embedded and external), tile
// data with its flip flags removed, the solid grid, every property type, both spellings of an
// object's type, and group layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/level/TiledLoader.h"
#include "engine/physics/TileMerge.h"

namespace {

const std::string kLevels = std::string(TR_TEST_DATA) + "/levels";

class TiledMapReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = eng::loadTiledMap(kLevels + "/valid.tmj");
        ASSERT_TRUE(result.ok()) << result.error;
        map = std::move(result.map);
    }
    eng::TiledMap map;
};

TEST_F(TiledMapReadTest, MapSettingsAndProperties) {
    EXPECT_EQ(map.width, 6);
    EXPECT_EQ(map.height, 4);
    EXPECT_EQ(map.tileWidth, 64);
    EXPECT_EQ(map.tileHeight, 64);
    ASSERT_EQ(map.properties.items.size(), 3u);
    EXPECT_EQ(std::get<std::int32_t>(map.properties.find("level", eng::TiledPropertyType::Int)->value), 1);
    // The editor writes a float that happens to be whole as 20; it is still a float.
    EXPECT_EQ(std::get<double>(map.properties.find("maxX", eng::TiledPropertyType::Float)->value), 20.0);
    EXPECT_EQ(std::get<std::string>(map.properties.find("music")->value), "meadow");
    EXPECT_EQ(map.properties.find("music", eng::TiledPropertyType::Int), nullptr);
}

TEST_F(TiledMapReadTest, EmbeddedAndExternalTilesets) {
    ASSERT_EQ(map.tilesets.size(), 2u);
    const eng::TiledTileset& ground = map.tilesets[0];
    EXPECT_EQ(ground.firstGid, 1u);
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.tileCount, 4);
    EXPECT_TRUE(ground.source.empty());
    const eng::TiledTileset& deco = map.tilesets[1];
    EXPECT_EQ(deco.firstGid, 10u);
    EXPECT_EQ(deco.source, "tilesets/deco.tsj");
    EXPECT_EQ(deco.name, "deco");

    // Tile types in both spellings; a tile without an entry still belongs to its set.
    ASSERT_NE(map.tile(2), nullptr);
    EXPECT_EQ(map.tile(2)->type, "Spring");
    EXPECT_EQ(std::get<double>(map.tile(2)->properties.find("power")->value), 12.0);
    ASSERT_NE(map.tile(11), nullptr);
    EXPECT_EQ(map.tile(11)->type, "Spike");
    EXPECT_EQ(map.tile(1), nullptr);
    EXPECT_EQ(map.tilesetFor(1), &ground);
    EXPECT_EQ(map.tilesetFor(10), &deco);

    // Gaps between the sets and the ends of their ranges belong to nobody.
    for (std::uint32_t gid : {0u, 5u, 9u, 12u}) EXPECT_EQ(map.tilesetFor(gid), nullptr) << gid;
}

TEST_F(TiledMapReadTest, TileDataHasFlipFlagsRemoved) {
    ASSERT_EQ(map.tileLayers.size(), 2u);
    const eng::TiledTileLayer& ground = map.tileLayers[0];
    EXPECT_EQ(ground.name, "Ground");
    EXPECT_TRUE(ground.solid());
    EXPECT_EQ(ground.tag(), "Ground");
    const std::vector<std::uint32_t> gids = {0, 0, 0, 0, 0,  0,  //
                                             0, 0, 0, 0, 10, 0,  //
                                             0, 2, 0, 0, 1,  1,  //
                                             1, 1, 1, 1, 1,  1};
    EXPECT_EQ(ground.gids, gids);
    // Horizontal 8, vertical 4, diagonal 2, the hexagonal turn 1, as the editor sets them.
    EXPECT_EQ(ground.flipFlags[13], 8);
    EXPECT_EQ(ground.flipFlags[19], 4);
    EXPECT_EQ(ground.flipFlags[20], 2);
    EXPECT_EQ(ground.flipFlags[21], 1);
    EXPECT_EQ(ground.flipFlags[23], 12);
    EXPECT_EQ(ground.flipFlags[18], 0);
    EXPECT_EQ(ground.gidAt(4, 1), 10u);
    EXPECT_EQ(ground.gidAt(6, 0), 0u);

    const eng::TiledTileLayer& deco = map.tileLayers[1];
    EXPECT_FALSE(deco.solid());
    EXPECT_EQ(deco.tag(), "");
    EXPECT_EQ(deco.gidAt(2, 0), 11u);
}

TEST_F(TiledMapReadTest, SolidGridMarksFilledCellsWhateverTheirFlips) {
    const eng::SolidGrid grid = map.tileLayers[0].solidGrid();
    ASSERT_EQ(grid.width, 6);
    ASSERT_EQ(grid.height, 4);
    const char* rows[] = {"......",   // the editor's top row
                          "....#.",
                          ".#..##",
                          "######"};  // the bottom row, every tile flipped some way but one
    for (int row = 0; row < 4; ++row) {
        std::string seen;
        for (int x = 0; x < 6; ++x) seen += grid.at(x, row) ? '#' : '.';
        EXPECT_EQ(seen, rows[row]) << "row " << row;
    }
    EXPECT_FALSE(grid.at(-1, 0));
    EXPECT_FALSE(grid.at(0, 4));
    // The bottom row's cells start at world y 0.
    EXPECT_EQ(grid.topLeft(), (eng::Vec2{0.0f, 4.0f}));
}

TEST_F(TiledMapReadTest, SolidGridFeedsTheTileMerge) {
    // The handoff to the physics side: the merged boxes cover exactly the filled cells, in world
    // units with the map's bottom edge at y 0.
    const eng::SolidGrid grid = map.tileLayers[0].solidGrid();
    const auto rects = eng::mergeSolidTiles(grid.cells, grid.width, grid.height);
    int area = 0;
    bool floorFound = false;
    for (const auto& r : rects) {
        area += r.width * r.height;
        const eng::Bounds2D b = eng::tileRectBounds(r, grid.topLeft(), 1.0f);
        EXPECT_GE(b.min.y, 0.0f);
        EXPECT_LE(b.max.y, 4.0f);
        if (b.min == eng::Vec2{0, 0} && b.max == eng::Vec2{6, 1}) floorFound = true;
    }
    EXPECT_EQ(area, 10);
    EXPECT_TRUE(floorFound) << "the bottom row is one box from (0, 0) to (6, 1)";
}

TEST_F(TiledMapReadTest, ObjectsWithEveryPropertyType) {
    ASSERT_EQ(map.objectLayers.size(), 2u);
    const eng::TiledObjectLayer& objects = map.objectLayers[0];
    ASSERT_EQ(objects.objects.size(), 7u);

    const eng::TiledObject& crate = objects.objects[2];
    EXPECT_EQ(crate.id, 3);
    EXPECT_EQ(crate.name, "crate");
    EXPECT_EQ(crate.type, "");
    EXPECT_EQ(crate.cls, "Box");
    EXPECT_EQ(crate.kind(), "Box");
    EXPECT_EQ(crate.shape, eng::TiledShape::Rectangle);
    EXPECT_EQ(crate.x, 192.0);
    EXPECT_EQ(crate.y, 64.0);
    EXPECT_EQ(crate.width, 64.0);
    EXPECT_EQ(crate.height, 64.0);

    using T = eng::TiledPropertyType;
    const std::vector<eng::TiledProperty> expected = {
        {"label", T::String, std::string("hello")},
        {"count", T::Int, std::int32_t{-7}},
        {"speed", T::Float, 2.5},
        {"active", T::Bool, true},
        {"tint", T::Color, eng::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
        {"sound", T::File, std::string("sounds/box.wav")},
        {"target", T::Object, std::int32_t{1}},
    };
    EXPECT_EQ(crate.properties.items, expected);

    const eng::TiledObject& start = objects.objects[0];
    EXPECT_EQ(start.kind(), "PlayerStart");
    EXPECT_EQ(start.type, "PlayerStart");
    EXPECT_EQ(start.shape, eng::TiledShape::Point);

    const eng::TiledObject& slope = objects.objects[1];
    EXPECT_EQ(slope.shape, eng::TiledShape::Polygon);
    EXPECT_EQ(slope.points, (std::vector<eng::Vec2>{{0, 0}, {128, 0}, {128, -64}}));

    const eng::TiledObject& coin = objects.objects[3];
    EXPECT_EQ(coin.shape, eng::TiledShape::Tile);
    EXPECT_EQ(coin.gid, 2u);
    EXPECT_EQ(coin.flipFlags, 8);
    EXPECT_EQ(map.tile(coin.gid)->type, "Spring");

    EXPECT_FALSE(objects.objects[4].visible);
    EXPECT_EQ(objects.objects[4].rotation, 90.0);
    EXPECT_EQ(objects.objects[5].shape, eng::TiledShape::Ellipse);
    EXPECT_EQ(objects.objects[6].shape, eng::TiledShape::Polyline);
    EXPECT_EQ(map.findObject(7), &objects.objects[6]);
    EXPECT_EQ(map.findObject(99), nullptr);
}

TEST_F(TiledMapReadTest, GroupsFlattenInDrawingOrder) {
    EXPECT_EQ(map.tileLayers[0].order, 0);
    EXPECT_EQ(map.tileLayers[1].order, 1);
    EXPECT_EQ(map.objectLayers[0].order, 2);
    const eng::TiledObjectLayer* hidden = map.findObjectLayer("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->order, 3);
    // The group is hidden in the editor, so is everything in it.
    EXPECT_FALSE(hidden->visible);
    EXPECT_EQ(hidden->objects.at(0).kind(), "Hint");
}

}  // namespace
