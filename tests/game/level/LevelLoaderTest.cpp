// Building a scene from a level map: what each part of the map becomes, where it lands in the
// world, how properties reach component fields, and how every kind of bad level is refused
// with the file, the object and the fault, leaving nothing behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/level/TiledLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/RenderKinds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PreferencesStore.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelScene.h"
#include "support/TestRuntime.h"

namespace {

// This folder has to hold the templates as well as the levels, because it is the root the
// fixture's runtime loads from. The last loading test roots a runtime one folder higher to get one
// that finds no templates.
const std::string kAssets = std::string(TR_TEST_DATA) + "/levels/play";
// A full path, so the map still opens in a runtime with a different asset root. It is also the
// text every refusal message must contain.
const std::string kLevel = kAssets + "/levels/level0.tmj";

// Stand-ins with the field kinds level properties set; the loader knows no game component.
struct Marker : eng::Component {
    int index = 0;
    float speed = 0.0f;
    std::string label;
    bool flag = false;
    std::vector<float> limits;
    std::vector<float> LimitX;  // a patrol line, which the builder checks
    // A map property reaches a member only through the name given here: "speed" is matched against
    // this table, while "colour" has no entry and makes the level refused.
    static void describe(eng::TypeBuilder<Marker>& t) {
        t.field("index", &Marker::index).field("speed", &Marker::speed).field("label", &Marker::label).field("flag", &Marker::flag);
        t.field("limits", &Marker::limits).field("LimitX", &Marker::LimitX);
    }
};
// Registered under the name "CameraControl", which is how the rig's template refers to it; the C++
// name plays no part in the lookup.
struct Limits : eng::Component {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    static void describe(eng::TypeBuilder<Limits>& t) {
        t.field("minX", &Limits::minX).field("maxX", &Limits::maxX).field("minY", &Limits::minY).field("maxY", &Limits::maxY);
    }
};

// A file that cannot be opened is not reported here: the result is simply an empty text, so a
// wrong path first shows up where the caller parses it.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct LevelLoaderTest : ::testing::Test {
    // The kinds go into the registry before anything is built, since templates name their
    // components by text and are resolved through it. One test calls this again to start over with
    // an empty runtime.
    void SetUp() override {
        rt = test::makeRuntime(kAssets);
        eng::registerPhysicsComponents(rt->registry());
        eng::registerRenderKinds(rt->registry());
        rt->registry().add<Marker>("Marker");
        rt->registry().add<Limits>("CameraControl");
        rt->registry().add<game::LevelInfo>("LevelInfo");
        // The in-memory store starts blank for each runtime and keeps the tests off saved
        // preferences. The pointer belongs to the current runtime and has to be fetched anew
        // whenever that is replaced.
        store = rt->add(eng::PreferencesStore::inMemory());
    }
    /// Builds the fixture after `edit` changed its JSON; the build's message, empty on success.
    std::string buildEdited(const std::function<void(eng::Json&)>& edit, int index = 0) {
        // The file is read afresh on each call, so one case's edit never carries over into the
        // next.
        eng::Json j = eng::Json::parse(slurp(kLevel));
        edit(j);
        // The edited JSON is turned back into text so that it passes through the same parser as a
        // level file. Passing kLevel gives messages a file to name, though the text no longer
        // equals that file's.
        auto read = eng::parseTiledMap(j.dump(), kLevel);
        if (!read.ok()) return read.error;
        std::string error;
        return game::LevelLoader::build(*rt, read.map, index, error) ? "" : error;
    }
    // Finds live objects without a parent whose name begins with the given text. "Ground"
    // therefore gathers all the ground boxes, while "Audio" does not match "Dusk Audio", because
    // the match must start at the first letter.
    std::vector<eng::GameObject*> roots(const std::string& name) const {
        std::vector<eng::GameObject*> out;
        for (const auto& o : rt->objects())
            if (!o->destroyed() && !o->transform().parent() && o->name.rfind(name, 0) == 0) out.push_back(o.get());
        return out;
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::PreferencesStore* store = nullptr;
};

TEST_F(LevelLoaderTest, BuildsTheGroundSlopesObjectsAndTheRigWhereTheMapPutsThem) {
    // This test goes through the registered scene, not buildEdited, so it also covers finding the
    // level in the assets and loading it as "Play 0".
    ASSERT_EQ(game::LevelLoader::registerLevels(*rt), 1);
    ASSERT_TRUE(rt->loadSceneNow("Play 0")) << rt->lastLoadError();

    // Solid cells become fewer, wider boxes that cover exactly the solid cells (22 of them).
    auto ground = roots("Ground");
    // Cells are one world unit square, so the summed area of the boxes counts the cells they
    // cover. Fewer than 22 boxes with an area of 22 means that neighbouring cells were merged.
    float area = 0.0f;
    int boxes = 0;
    for (auto* g : ground) {
        auto* box = g->getComponent<eng::BoxCollider2D>();
        if (!box) continue;
        ++boxes;
        area += box->size.x * box->size.y;
        EXPECT_EQ(g->tag, "Ground");
        EXPECT_EQ(g->layer(), 0);
    }
    EXPECT_LT(boxes, 22);
    EXPECT_FLOAT_EQ(area, 22.0f);

    // The slope: a polygon at the object's origin, y up from the map's bottom.
    auto slopes = roots("slope 2");
    ASSERT_EQ(slopes.size(), 1u);
    EXPECT_EQ(slopes[0]->tag, "Ground");
    auto* poly = slopes[0]->getComponent<eng::PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->points.size(), 3u);
    EXPECT_EQ(slopes[0]->transform().position().xy(), (eng::Vec2{4.0f, 1.0f}));
    // Points are relative to the object, so on this unturned slope at (4, 1) the corner (2, 1)
    // stands at (6, 2) in the world.
    EXPECT_EQ(poly->points[2], (eng::Vec2{2.0f, 1.0f}));

    // Properties set the template's fields by name, with their own types; "class" is read.
    auto markers = roots("Marker 3");
    // The number in the name is the object's id in the map. Ids count from 1 here, so this is the
    // entry at index 2 of the object layer.
    ASSERT_EQ(markers.size(), 1u);
    auto* m = markers[0]->getComponent<Marker>();
    EXPECT_EQ(m->index, 2);
    EXPECT_FLOAT_EQ(m->speed, -1.5f);
    EXPECT_EQ(m->label, "hello");
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->limits, (std::vector<float>{3.5f, 12.0f})) << "a text of numbers between commas is a list";
    EXPECT_EQ(markers[0]->tag, "marker");
    EXPECT_EQ(markers[0]->transform().position().xy(), (eng::Vec2{7.5f, 4.5f}));
    EXPECT_EQ(roots("plain 5").size(), 1u) << "an object without properties keeps the template's";
    EXPECT_TRUE(roots("note").empty()) << "an object without a type is a designer's note";

    // The player at the start point; the camera's limits from the map, the rest from its size.
    auto player = roots("Player");
    ASSERT_EQ(player.size(), 1u);
    EXPECT_EQ(player[0]->transform().position().xy(), (eng::Vec2{1.5f, 2.0f}));
    auto* limits = roots("CameraRig")[0]->getComponent<Limits>();
    EXPECT_FLOAT_EQ(limits->minX, 3.5f);
    EXPECT_FLOAT_EQ(limits->maxX, game::LevelLoader::kHalfViewWidth);  // a map narrower than the view
    // The default lower limit (half a view up) would pass the written upper one: it gives way.
    EXPECT_FLOAT_EQ(limits->minY, 4.0f);
    EXPECT_FLOAT_EQ(limits->maxY, 4.0f);

    // Tiles: one picture per run of equal tiles, named by the tileset's image.
    int pictures = 0;
    // The pictures are children of the "Tiles" roots, which is why roots() alone would not find
    // them.
    for (auto* t : roots("Tiles"))
        for (auto* c : t->transform().children())
            if (auto* s = c->gameObject().getComponent<eng::SpriteRenderer>()) {
                ++pictures;
                EXPECT_TRUE(s->sprite == "tiles/ground_top" || s->sprite == "tiles/ground_inner") << s->sprite;
            }
    EXPECT_EQ(pictures, 5);
}

TEST_F(LevelLoaderTest, TheLevelPlayedBecomesTheSelectedOne) {
    EXPECT_EQ(buildEdited([](eng::Json&) {}, 2), "");
    EXPECT_EQ(store->getInt("selectlevel"), 2);
    // Checks that the key was really written, which the value alone would not tell.
    EXPECT_EQ(store->writtenKeys().count("selectlevel"), 1u);
    // An index of -1 stands for a level opened by its path. The 2 left by the build before must
    // survive, so the order of these two builds matters.
    EXPECT_EQ(buildEdited([](eng::Json&) {}, -1), "");
    EXPECT_EQ(store->getInt("selectlevel"), 2) << "a file played by path selects no level";
}

TEST_F(LevelLoaderTest, BadLevelsAreRefusedWithTheFileTheObjectAndTheFault) {
    // Layer 0 holds the tiles and layer 1 the objects. The written return type matters: without it
    // the lambda would return a copy and the edits would be lost. Index 4 here is "object 5" in
    // the messages.
    auto objects = [](eng::Json& j) -> eng::Json& { return j["layers"][1]["objects"]; };
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> edit;
        // Every one of these fragments must occur in the message, in any order.
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"unknown type", [&](eng::Json& j) { objects(j)[4]["type"] = "Dragon"; },
         {"object 5", "unknown object type \"Dragon\"", "templates/Dragon.json"}},
        {"property that is no field", [&](eng::Json& j) {
             objects(j)[2]["properties"].push_back({{"name", "colour"}, {"type", "string"}, {"value", "red"}});
         }, {"object 3", "\"colour\""}},
        {"property of the wrong type", [&](eng::Json& j) { objects(j)[2]["properties"][2]["type"] = "int"; },
         {"object 3"}},
        {"second start", [&](eng::Json& j) { objects(j)[4]["type"] = "PlayerStart"; },
         {"object 5", "second player start", "object 1"}},
        {"slope that is no polygon", [&](eng::Json& j) { objects(j)[1].erase("polygon"); },
         {"object 2", "polygon"}},
        {"camera limit as text", [&](eng::Json& j) {
             // The whole property is replaced because its type changes along with its value. The
             // cases count on the map's first property being minX and its second maxY.
             j["properties"][0] = {{"name", "minX"}, {"type", "string"}, {"value", "left"}};
         }, {"minX", "number"}},
        {"camera limits reversed", [&](eng::Json& j) {
             // The map writes minX as 3.5 and leaves maxX to its default, so adding a maxX of 2
             // puts the lower limit past the upper one.
             j["properties"].push_back({{"name", "maxX"}, {"type", "float"}, {"value", 2}});
         }, {"\"minX\" and \"maxX\"", "3.5 is past 2", "lower limit comes first"}},
        {"camera limit off the map", [&](eng::Json& j) {
             j["properties"][0] = {{"name", "minX"}, {"type", "float"}, {"value", -40}};
         }, {"minX -40 is off the map (0 to 20 world units)"}},
        {"camera limit far above", [&](eng::Json& j) { j["properties"][1]["value"] = 400; },
         {"maxY 400 is off the map"}},
        {"malformed map", [&](eng::Json& j) { j["layers"][0]["data"].erase(0); }, {"Ground"}},
        {"facing neither way", [&](eng::Json& j) {
             objects(j)[2]["properties"].push_back({{"name", "facing"}, {"type", "string"}, {"value", "up"}});
         }, {"object 3", "\"facing\"", "\"right\""}},
        {"world that has no camera", [&](eng::Json& j) {
             // A world's camera is looked up as a template named "MainCamera-" plus the world, so
             // the message must name the template that was not found.
             j["properties"].push_back({{"name", "world"}, {"type", "string"}, {"value", "moon"}});
         }, {"world \"moon\"", "MainCamera-moon"}},
        {"world as a number", [&](eng::Json& j) {
             j["properties"].push_back({{"name", "world"}, {"type", "int"}, {"value", 2}});
         }, {"\"world\"", "text"}},
        {"patrol line right to left", [&](eng::Json& j) {
             // The text becomes the list 5.0, 2.0 before its order is checked, which is why the
             // message shows the numbers with decimals.
             objects(j)[2]["properties"].push_back({{"name", "LimitX"}, {"type", "string"}, {"value", "5, 2"}});
         }, {"object 3", "\"LimitX\"", "right to left", "5.0, 2.0"}},
    };
    for (const auto& c : cases) {
        const std::string error = buildEdited(c.edit);
        ASSERT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(kLevel), std::string::npos) << c.what << ": " << error;
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
    // All the cases ran in the same runtime, so a player left behind by any one of them would show
    // up here.
    EXPECT_TRUE(roots("Player").empty()) << "a refused level builds nothing";
}

TEST_F(LevelLoaderTest, TheMapsWorldPicksItsCameraAndItsMusicWhereItHasThem) {
    auto withWorld = [](const char* world) {
        // The pointer is captured by value because the outer parameter is gone by the time the
        // returned function runs; the string literals passed in live on.
        return [world](eng::Json& j) { j["properties"].push_back({{"name", "world"}, {"type", "string"}, {"value", world}}); };
    };
    ASSERT_EQ(buildEdited(withWorld("dusk")), "");
    EXPECT_EQ(roots("Dusk Camera").size(), 1u);
    EXPECT_EQ(roots("Dusk Audio").size(), 1u);
    EXPECT_TRUE(roots("Main Camera").empty());
    EXPECT_TRUE(roots("Audio").empty()) << "the world's music stands in for the first page's";

    // A world with a sky of its own but no music of its own keeps the first page's music.
    ASSERT_EQ(buildEdited(withWorld("cave")), "");
    EXPECT_EQ(roots("Cave Camera").size(), 1u);
    // Both builds share one runtime, but this music cannot be left over from the first, which was
    // just shown to have none.
    EXPECT_EQ(roots("Audio").size(), 1u);
}

TEST_F(LevelLoaderTest, ALongRunOfTilesIsDrawnWhole) {
    // 100 tiles of ground in one row: every tile drawn, by pictures short enough to draw whole.
    constexpr int kWidth = 100;
    ASSERT_EQ(buildEdited([&](eng::Json& j) {
                  // Map size, layer size and the number of cells are changed together, since a
                  // layer whose data does not match its size is refused as malformed.
                  j["width"] = kWidth;
                  j["height"] = 1;
                  j["layers"][0]["width"] = kWidth;
                  j["layers"][0]["height"] = 1;
                  j["layers"][0]["data"] = std::vector<int>(kWidth, 1);
                  // The fixture's objects were placed for a taller map and are dropped. A level
                  // without a player start still builds.
                  j["layers"][1]["objects"] = eng::Json::array();
              }),
              "");
    float covered = 0.0f;
    for (auto* t : roots("Tiles"))
        for (auto* c : t->transform().children())
            if (auto* s = c->gameObject().getComponent<eng::SpriteRenderer>()) {
                // At 16 tiles a picture at most, 100 tiles take at least seven pictures, since six
                // would cover only 96.
                EXPECT_LE(s->tiling.x, 16.0f);
                EXPECT_FLOAT_EQ(s->size.x, s->tiling.x) << "one repeat per tile";
                covered += s->size.x;
            }
    // The widths must add up to exactly 100, so neither a lost remainder after the last full
    // picture nor a tile drawn twice would pass.
    EXPECT_FLOAT_EQ(covered, static_cast<float>(kWidth));
}

TEST_F(LevelLoaderTest, FacingRightTurnsTheObjectHalfAboutY) {
    for (const char* side : {"left", "right"}) {
        rt = test::makeRuntime(kAssets);
        // Starts each side in a new runtime with its kinds registered again; otherwise the second
        // pass would also count the first side's marker.
        SetUp();
        ASSERT_EQ(buildEdited([&](eng::Json& j) {
                      j["layers"][1]["objects"][2]["properties"].push_back(
                          {{"name", "facing"}, {"type", "string"}, {"value", side}});
                  }),
                  "");
        auto markers = roots("Marker 3");
        ASSERT_EQ(markers.size(), 1u);
        // Objects face along -right: right (1, 0) faces -x, (-1, 0) faces +x.
        EXPECT_NEAR(markers[0]->transform().right().x, side[0] == 'r' ? -1.0f : 1.0f, 1e-5f) << side;
        // The turn is about the object's own position, so facing must not shift where it stands.
        EXPECT_EQ(markers[0]->transform().position().xy(), (eng::Vec2{7.5f, 4.5f})) << side;
    }
}

TEST_F(LevelLoaderTest, AMissingFileOrRigFailsTheSceneAndLeavesItEmpty) {
    // Registering does not open the file, so a missing one only fails when the scene is loaded.
    game::LevelLoader::registerFile(*rt, kAssets + "/levels/missing.tmj");
    EXPECT_FALSE(rt->loadSceneNow(game::LevelLoader::kFileScene));
    EXPECT_NE(rt->lastLoadError().find("missing.tmj"), std::string::npos) << rt->lastLoadError();

    auto bare = test::makeRuntime(std::string(TR_TEST_DATA) + "/levels");  // no templates there
    bare->registry().add<game::LevelInfo>("LevelInfo");
    // The map itself is readable here through its full path, so the load gets past reading it and
    // fails on the missing rig.
    game::LevelLoader::registerFile(*bare, kLevel);
    EXPECT_FALSE(bare->loadSceneNow(game::LevelLoader::kFileScene));
    EXPECT_NE(bare->lastLoadError().find("level rig"), std::string::npos) << bare->lastLoadError();
    EXPECT_TRUE(bare->objects().empty());
}

TEST_F(LevelLoaderTest, SpriteNamesComeFromTheTileImagePaths) {
    // The folder is kept when the path runs through "art/", as in "items/coin". Other paths keep
    // just the file name under "tiles/", so "deco/rock.svg" loses its "deco". The extension is
    // dropped in both cases.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../art/tiles/box.svg", "tiles/box"},
        {"../art/items/coin.png", "items/coin"},
        {"ground_top.svg", "tiles/ground_top"},
        {"deco/rock.svg", "tiles/rock"},
    };
    for (const auto& [path, sprite] : cases) EXPECT_EQ(game::LevelScene::spriteName(path), sprite) << path;
}

}  // namespace
