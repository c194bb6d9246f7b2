// Where the editor's objects land in the world: y flipped about the map's bottom, one unit per
// tile width, each shape anchored as TiledCoords.h says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/level/TiledLoader.h"

namespace {

const std::string kLevels = std::string(TR_TEST_DATA) + "/levels";
constexpr float kTol = 1e-5f;

void expectNear(eng::Vec2 got, eng::Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

TEST(TiledCoordsTest, ObjectsOfTheFixtureInWorldUnits) {
    auto result = eng::loadTiledMap(kLevels + "/valid.tmj");
    ASSERT_TRUE(result.ok()) << result.error;
    const eng::TiledMap& map = result.map;
    const eng::TiledCoords coords = map.coords();

    struct Case {
        int id;
        eng::Vec2 position;
        eng::Vec2 size;
        float rotation;
    };
    // The map is 6 x 4 tiles of 64 px, so editor y 256 is world y 0.
    const Case cases[] = {
        {1, {1.5f, 1.5f}, {0, 0}, 0},       // point at (96, 160)
        {2, {2.0f, 0.0f}, {0, 0}, 0},       // polygon: its origin, on the bottom edge
        {3, {3.5f, 2.5f}, {1, 1}, 0},       // rectangle: top-left (192, 64), centre (224, 96)
        {4, {4.5f, 1.5f}, {1, 1}, 0},       // tile object: bottom-left (256, 192), centre (288, 160)
        {5, {0.5f, 3.0f}, {2, 1}, -90},     // 128 x 64 at (64, 0) turned 90 clockwise about its corner
        {6, {5.25f, 3.25f}, {0.5f, 0.5f}, 0},  // ellipse: its box's centre
        {7, {0.0f, 2.0f}, {0, 0}, 0},       // polyline: its origin
        {8, {0.5f, 3.5f}, {1, 1}, 0},       // in a group: same rule
    };
    for (const Case& c : cases) {
        const eng::TiledObject* o = map.findObject(c.id);
        ASSERT_NE(o, nullptr) << c.id;
        const eng::ObjectPlacement p = coords.place(*o);
        const std::string what = "object " + std::to_string(c.id);
        expectNear(p.position, c.position, what);
        expectNear(p.size, c.size, what);
        EXPECT_FLOAT_EQ(p.rotation, c.rotation) << what;
    }
}

TEST(TiledCoordsTest, OutlinePointsAreRelativeWithYUp) {
    auto result = eng::loadTiledMap(kLevels + "/valid.tmj");
    ASSERT_TRUE(result.ok()) << result.error;
    const eng::TiledCoords coords = result.map.coords();

    // The slope rises to the right: two tiles long, one tile high.
    const eng::ObjectPlacement slope = coords.place(*result.map.findObject(2));
    EXPECT_EQ(slope.points, (std::vector<eng::Vec2>{{0, 0}, {2, 0}, {2, 1}}));

    const eng::ObjectPlacement rope = coords.place(*result.map.findObject(7));
    ASSERT_EQ(rope.points.size(), 2u);
    expectNear(rope.points[1], {32.5f / 64.0f, -0.25f}, "rope end");
}

TEST(TiledCoordsTest, RotatedOutlineKeepsItsWorldPoints) {
    // A point of a turned polygon must land in the same world spot whether the editor's
    // rotation is applied in pixels or the world rotation is applied in units.
    eng::TiledObject o;
    o.shape = eng::TiledShape::Polygon;
    o.x = 320;
    o.y = 128;
    o.rotation = 30;
    o.points = {{0, 0}, {64, 0}, {64, -32}};
    const eng::TiledCoords coords(64.0, 256.0);
    const eng::ObjectPlacement p = coords.place(o);
    const double rad = 30.0 * 3.14159265358979323846 / 180.0;
    for (std::size_t i = 0; i < o.points.size(); ++i) {
        const double px = o.x + std::cos(rad) * o.points[i].x - std::sin(rad) * o.points[i].y;
        const double py = o.y + std::sin(rad) * o.points[i].x + std::cos(rad) * o.points[i].y;
        const eng::Vec2 want = coords.toWorld(px, py);
        const double wr = p.rotation * 3.14159265358979323846 / 180.0;
        const eng::Vec2 q = p.points[i];
        const eng::Vec2 got{p.position.x + static_cast<float>(std::cos(wr) * q.x - std::sin(wr) * q.y),
                            p.position.y + static_cast<float>(std::sin(wr) * q.x + std::cos(wr) * q.y)};
        expectNear(got, want, "point " + std::to_string(i));
    }
}

TEST(TiledCoordsTest, UnitIsTheTileWidth) {
    // A 32 px map: one tile is still one unit.
    const eng::TiledCoords coords(32.0, 10 * 32.0);
    expectNear(coords.toWorld(0, 320), {0, 0}, "bottom-left");
    expectNear(coords.toWorld(64, 0), {2, 10}, "top");
    expectNear(coords.toWorldOffset(16, 16), {0.5f, -0.5f}, "offset");
}

}  // namespace
