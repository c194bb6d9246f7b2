// Bad level files: each is refused with one message that names the file, the place (object id,
// layer, tileset, property) and the fault, and nothing throws. The table breaks one thing at a
// time in an otherwise valid map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/level/TiledLoader.h"

namespace {

using nlohmann::json;

// Checks that faulty level text and files come back as an error message and never as a usable map.
// The largest test takes a fresh copy of one valid map, lets a table entry damage it, turns it
// back into text and parses it, then compares the message piece by piece. The remaining tests
// cover text that does not parse, files on disk, and tileset paths that leave the allowed folder.
// A replaceable file reader stands in for the disk where a test must know whether a tileset was
// opened, or what it held.
const std::string kLevels = std::string(TR_TEST_DATA) + "/levels";

// Parses the text again on each call, so a caller may damage its copy freely. The numbers matter
// to the table: the one tileset covers gids 1 and 2, the tile layer holds exactly 2 x 1 entries,
// and object 2 is a point with one float property. Change them and the expected messages change
// too.
json baseMap() {
    return json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 2, "height": 1, "tilewidth": 64, "tileheight": 64,
      "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 64, "tileheight": 64, "tilecount": 2,
                    "columns": 2, "image": "t.png"}],
      "layers": [
        {"type": "tilelayer", "id": 1, "name": "Ground", "width": 2, "height": 1, "data": [1, 0]},
        {"type": "objectgroup", "id": 2, "name": "Things", "objects": [
          {"id": 1, "name": "", "type": "", "x": 0, "y": 0, "width": 64, "height": 64, "rotation": 0, "visible": true},
          {"id": 2, "name": "", "type": "Coin", "x": 32, "y": 32, "width": 0, "height": 0, "point": true,
           "properties": [{"name": "speed", "type": "float", "value": 1.5}]}
        ]}
      ]})");
}

// Returns a reference into m, so an edit through it lands in the caller's map. It goes by
// position, and stops meaning the tile layer once a case has replaced the layers.
json& ground(json& m) { return m["layers"][0]; }
// The index counts from 0 while the messages count from 1: object(m, 1) is the object with id 2,
// and it is reported as "object #2" when its id is absent or zero.
json& object(json& m, int i) { return m["layers"][1]["objects"][static_cast<std::size_t>(i)]; }
// Reaches the "speed" property of object 2; object 1 has no properties in the base map.
json& prop(json& m) { return object(m, 1)["properties"][0]; }

// One row of the table. breakIt edits a valid map in place, and name is printed when a check
// fails, to tell the rows apart.
struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    std::vector<std::string> expect;  ///< every piece must appear in the message
};

// Built on the first call and shared afterwards. A row should leave one fault to find, so some
// rows edit two members: the layer cut to 1 x 1 also gets one tile, which leaves just its mismatch
// with the map. Others depend on the order of checks: 4096 x 4000 has both sides in range but
// makes 16384000 tiles, over the limit of 1048576, and must be refused for that before its
// two-entry data is found short. Gid 0x80000003 is reported as 3, because the top bit is a flip
// flag.
const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        {"root not an object", [](json& m) { m = json::array({1, 2}); }, {"map: must be a JSON object, not an array"}},
        {"missing width", [](json& m) { m.erase("width"); }, {"map: member \"width\" is missing"}},
        {"width as text", [](json& m) { m["width"] = "2"; }, {"map: member \"width\" must be a whole number, not text"}},
        {"negative height", [](json& m) { m["height"] = -3; }, {"map: member \"height\" is -3, outside 1 to 4096"}},
        {"huge width", [](json& m) { m["width"] = 5000; }, {"\"width\" is 5000, outside 1 to 4096"}},
        {"too many tiles", [](json& m) { m["width"] = 4096; m["height"] = 4000; },
         {"the map is 4096 x 4000 tiles; a level holds at most 1048576 tiles"}},
        {"width beyond 64 bits", [](json& m) { m["width"] = 18446744073709551615ull; }, {"map: member \"width\" is 18446744073709551615, far too large"}},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; }, {"map: the orientation is \"isometric\""}},
        {"missing orientation", [](json& m) { m.erase("orientation"); }, {"member \"orientation\" is missing"}},
        {"infinite", [](json& m) { m["infinite"] = true; }, {"map: the map is infinite"}},
        {"tileset file as map", [](json& m) { m["type"] = "tileset"; }, {"this is not a map"}},
        {"tiles not square", [](json& m) { m["tileheight"] = 32; }, {"tiles must be square"}},
        {"layers missing", [](json& m) { m.erase("layers"); }, {"map: member \"layers\" is missing"}},
        {"data too short", [](json& m) { ground(m)["data"] = {1}; },
         {"layer \"Ground\": member \"data\" has 1 tiles; 2 x 1 needs 2"}},
        {"data missing", [](json& m) { ground(m).erase("data"); }, {"layer \"Ground\": member \"data\" is missing"}},
        {"base64", [](json& m) { ground(m)["encoding"] = "base64"; ground(m)["data"] = "AQAAAAAAAAA="; },
         {"layer \"Ground\": stores its tiles as base64", "CSV"}},
        {"unknown encoding", [](json& m) { ground(m)["encoding"] = "xml"; }, {"unknown encoding \"xml\""}},
        {"compressed", [](json& m) { ground(m)["compression"] = "zlib"; }, {"layer \"Ground\": is compressed"}},
        {"encoded text without encoding", [](json& m) { ground(m)["data"] = "1,0"; }, {"holds encoded tile data"}},
        {"chunks", [](json& m) { ground(m)["chunks"] = json::array(); }, {"stored in chunks"}},
        {"layer smaller than map", [](json& m) { ground(m)["width"] = 1; ground(m)["data"] = {1}; },
         {"is 1 x 1 tiles but the map is 2 x 1"}},
        {"gid with no tileset", [](json& m) { ground(m)["data"] = {1, 7}; },
         {"layer \"Ground\": the tile at column 1, row 0 is gid 7, which no tileset holds"}},
        {"flipped gid with no tileset", [](json& m) { ground(m)["data"] = {0x80000003u, 0}; }, {"is gid 3, which no tileset"}},
        {"negative gid", [](json& m) { ground(m)["data"] = {-1, 0}; }, {"column 0, row 0 is -1; a tile id is a whole number"}},
        {"fractional gid", [](json& m) { ground(m)["data"] = {1.5, 0}; }, {"is 1.5; a tile id"}},
        {"gid beyond 32 bits", [](json& m) { ground(m)["data"] = {4294967296ll, 0}; }, {"is 4294967296"}},
        {"solid as text", [](json& m) { ground(m)["properties"] = json::parse(R"([{"name":"solid","type":"string","value":"true"}])"); },
         {"layer \"Ground\": property \"solid\" must be a bool, not string"}},
        {"unknown layer type", [](json& m) { ground(m)["type"] = "terrain"; }, {"layer \"Ground\": has the unknown layer type \"terrain\""}},
        {"layer without type", [](json& m) { ground(m).erase("type"); }, {"layer \"Ground\": member \"type\" is missing"}},
        {"objects missing", [](json& m) { m["layers"][1].erase("objects"); }, {"layer \"Things\": member \"objects\" is missing"}},
        {"object without id", [](json& m) { object(m, 1).erase("id"); }, {"object #2 of layer \"Things\": has no \"id\""}},
        {"object id zero", [](json& m) { object(m, 1)["id"] = 0; }, {"object #2 of layer \"Things\": member \"id\" is 0"}},
        {"object id twice", [](json& m) { object(m, 1)["id"] = 1; }, {"object 1 in layer \"Things\": its id is also used by an object in layer \"Things\""}},
        {"object without x", [](json& m) { object(m, 1).erase("x"); }, {"object 2 in layer \"Things\": member \"x\" is missing"}},
        {"object x as text", [](json& m) { object(m, 0)["x"] = "left"; }, {"object 1 in layer \"Things\": member \"x\" must be a number, not text"}},
        {"object far away", [](json& m) { object(m, 0)["y"] = 1e12; }, {"object 1 in layer \"Things\": member \"y\" is", "too large"}},
        {"object negative size", [](json& m) { object(m, 0)["width"] = -64; }, {"object 1 in layer \"Things\": has a negative size"}},
        {"type and class disagree", [](json& m) { object(m, 1)["class"] = "Star"; },
         {"object 2 in layer \"Things\": has the type \"Coin\" and the class \"Star\""}},
        {"object template", [](json& m) { object(m, 0)["template"] = "coin.tx"; }, {"object 1 in layer \"Things\": comes from the object template \"coin.tx\""}},
        {"point and ellipse", [](json& m) { object(m, 1)["ellipse"] = true; }, {"object 2 in layer \"Things\": is both a point and an ellipse"}},
        {"polygon of two points", [](json& m) { object(m, 0)["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":1,"y":0}])"); },
         {"object 1 in layer \"Things\": member \"polygon\" has 2 points; it needs 3"}},
        {"polygon point without y", [](json& m) { object(m, 0)["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":1,"y":0},{"x":1}])"); },
         {"object 1 in layer \"Things\": polygon point #3: member \"y\" is missing"}},
        {"tile object with no tileset", [](json& m) { object(m, 0)["gid"] = 9; }, {"object 1 in layer \"Things\": gid 9 is in no tileset"}},
        {"tile object without tile", [](json& m) { object(m, 0)["gid"] = 0x80000000u; }, {"object 1 in layer \"Things\": is a tile object without a tile"}},
        {"float property as text", [](json& m) { prop(m)["value"] = "fast"; },
         {"object 2 in layer \"Things\": property \"speed\" is declared \"float\" but its value is text"}},
        {"int property fractional", [](json& m) { prop(m)["type"] = "int"; },
         {"object 2 in layer \"Things\": property \"speed\" is declared \"int\" but its value is a decimal number"}},
        {"int property too large", [](json& m) { prop(m)["type"] = "int"; prop(m)["value"] = 3000000000ll; },
         {"property \"speed\" is declared \"int\" but its value is out of range"}},
        {"float beyond float", [](json& m) { prop(m)["value"] = 1e300; }, {"property \"speed\" is declared \"float\" but its value is out of range"}},
        {"bool property as number", [](json& m) { prop(m)["type"] = "bool"; }, {"property \"speed\" is declared \"bool\""}},
        {"colour not a colour", [](json& m) { prop(m)["type"] = "color"; prop(m)["value"] = "red"; },
         {"property \"speed\" is declared \"color\" but its value is not a colour"}},
        {"object link to nobody", [](json& m) { prop(m)["type"] = "object"; prop(m)["value"] = 99; },
         {"object 2 in layer \"Things\": property \"speed\" points at object 99, which the map does not have"}},
        {"unknown property type", [](json& m) { prop(m)["type"] = "vec2"; }, {"object 2 in layer \"Things\": property \"speed\" has the unknown type \"vec2\""}},
        {"class property", [](json& m) { prop(m)["type"] = "class"; prop(m)["value"] = json::object(); }, {"property \"speed\" is a \"class\" property"}},
        {"property without value", [](json& m) { prop(m).erase("value"); }, {"property \"speed\" has no value"}},
        {"property without name", [](json& m) { prop(m).erase("name"); }, {"object 2 in layer \"Things\": property #1: member \"name\" is missing"}},
        {"property twice", [](json& m) { object(m, 1)["properties"].push_back(prop(m)); }, {"property \"speed\" is given twice"}},
        {"properties in the old form", [](json& m) { object(m, 1)["properties"] = json::object({{"speed", 1}}); }, {"before 1.2"}},
        {"map property of wrong type", [](json& m) { m["properties"] = json::parse(R"([{"name":"minX","type":"float","value":true}])"); },
         {"map: property \"minX\" is declared \"float\" but its value is true/false"}},
        {"tileset firstgid zero", [](json& m) { m["tilesets"][0]["firstgid"] = 0; }, {"tileset #1: member \"firstgid\" is 0"}},
        {"tileset without tilecount", [](json& m) { m["tilesets"][0].erase("tilecount"); }, {"tileset #1: member \"tilecount\" is missing"}},
        {"tile beyond the atlas", [](json& m) { m["tilesets"][0]["tiles"] = json::parse(R"([{"id":5,"type":"Spring"}])"); },
         {"tileset #1: tile 5: lies outside the tileset's 2 tiles"}},
        {"two tilesets at one firstgid", [](json& m) { m["tilesets"].push_back(m["tilesets"][0]); }, {"two tilesets start at firstgid 1"}},
        {"tileset as XML", [](json& m) { m["tilesets"][0] = json::parse(R"({"firstgid":1,"source":"t.tsx"})"); },
         {"tileset #1: the tileset file \"t.tsx\" is not JSON"}},
        {"tileset at an absolute path", [](json& m) { m["tilesets"][0] = json::parse(R"({"firstgid":1,"source":"/etc/t.tsj"})"); },
         {"tileset #1: the tileset file \"/etc/t.tsj\" is refused: the path is absolute"}},
        {"tileset outside the folder", [](json& m) { m["tilesets"][0] = json::parse(R"({"firstgid":1,"source":"../../t.tsj"})"); },
         {"tileset #1: the tileset file \"../../t.tsj\" is refused: the path leads outside the levels folder"}},
        {"groups nested too deep",
         [](json& m) {
             // A copy, since the layer list it comes from is replaced below. Each pass wraps the
             // result of the last one in a new group, giving ten levels against a limit of eight.
             // All groups share the name "g", so the expected text fits whichever level is
             // refused.
             json layer = ground(m);
             for (int i = 0; i < 10; ++i) layer = json{{"type", "group"}, {"name", "g"}, {"layers", json::array({layer})}};
             // Replaces both original layers, so the nest of groups is all that is left to read.
             m["layers"] = json::array({layer});
         },
         {"layer \"g\": groups are nested deeper than 8"}},
    };
    return list;
}

// The control for the table: if the base map itself were refused, a row could fail for a reason
// that has nothing to do with its own edit.
TEST(TiledErrorsTest, TheBaseMapIsValid) {
    const auto result = eng::parseTiledMap(baseMap().dump(), "bad.tmj");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.map.objectLayers.at(0).objects.size(), 2u);
}

TEST(TiledErrorsTest, EachFaultIsNamedWithFileAndPlace) {
    int reads = 0;
    eng::TiledLoadOptions options;
    // Counts each request and then fails it. The rows with an external tileset have to be refused
    // on the path alone, so a request shows up in the count even if the message still looks right.
    options.readFile = [&reads](const std::string&, std::string&, std::string& why) {
        ++reads;
        why = "not here";
        return false;
    };
    for (const Case& c : cases()) {
        // A new map for each row keeps the damage of one from reaching the next.
        json m = baseMap();
        c.breakIt(m);
        const auto result = eng::parseTiledMap(m.dump(), "levels/bad.tmj", options);
        EXPECT_FALSE(result.ok()) << c.name;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the file name as it was passed in.
        EXPECT_EQ(result.error.rfind("levels/bad.tmj: ", 0), 0u) << c.name << ": " << result.error;
        for (const std::string& piece : c.expect) {
            EXPECT_NE(result.error.find(piece), std::string::npos) << c.name << ": " << result.error;
        }
        EXPECT_EQ(result.error.find("internal fault"), std::string::npos) << c.name;
        // Most rows keep the valid width of 2 and fail later, in a layer or an object, so a result
        // filled in along the way would show 2 here instead of 0.
        EXPECT_EQ(result.map.width, 0) << c.name << ": a refused level leaves no half-read map";
    }
    // Refused tileset paths are refused before anything is read.
    EXPECT_EQ(reads, 0);
}

TEST(TiledErrorsTest, TextThatIsNotJson) {
    // Each text fails differently: nothing at all, an object left open, a trailing comma, bytes
    // that cannot start UTF-8 text, a complete value with more after it, and a number too large
    // for a double. The last is correct JSON grammar, and nlohmann reports it as an out-of-range
    // error instead of a parse error, yet it must get the same "not JSON" message.
    const char* texts[] = {"", "{", "{\"width\": 3,}", "\xff\xfe", "[1, 2] trailing", "{\"a\": 1e400}"};
    for (const char* text : texts) {
        const auto result = eng::parseTiledMap(text, "bad.tmj");
        EXPECT_EQ(result.error.rfind("bad.tmj: not JSON: ", 0), 0u) << result.error;
    }
}

TEST(TiledErrorsTest, BrokenFileNamesItsLine) {
    const auto result = eng::loadTiledMap(kLevels + "/broken.tmj");
    EXPECT_EQ(result.error.rfind(kLevels + "/broken.tmj: not JSON", 0), 0u) << result.error;
    EXPECT_NE(result.error.find("line 2"), std::string::npos) << result.error;
}

// Compares whole messages, so neither may gain extra detail. A path that does not exist and a path
// that is a folder are told apart.
TEST(TiledErrorsTest, MissingFileOrFolder) {
    auto result = eng::loadTiledMap(kLevels + "/nowhere.tmj");
    EXPECT_EQ(result.error, kLevels + "/nowhere.tmj: no such file");
    result = eng::loadTiledMap(kLevels + "/tilesets");
    EXPECT_EQ(result.error, kLevels + "/tilesets: not a regular file");
}

// The same refusal as in the table, but for a map loaded from disk with default options. The
// prefix covers the map's path, the tileset's position in the map and the path as the map wrote
// it.
TEST(TiledErrorsTest, TilesetEscapingTheLevelsFolderIsRefused) {
    const auto result = eng::loadTiledMap(kLevels + "/escape.tmj");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.rfind(kLevels + "/escape.tmj: tileset #1: the tileset file \"../outside.tsj\" is refused", 0), 0u)
        << result.error;
}

TEST(TiledErrorsTest, LevelsFolderBoundsWhereTilesetsMayLie) {
    // The map's own folder is the default bound, so a shared tileset one folder up is refused...
    const std::string inner = kLevels + "/sub/inner.tmj";
    auto result = eng::loadTiledMap(inner);
    EXPECT_NE(result.error.find("\"../tilesets/deco.tsj\" is refused: the path leads outside"), std::string::npos)
        << result.error;
    // ...and allowed once the levels folder is the bound.
    eng::TiledLoadOptions options;
    // From sub/, "../tilesets/deco.tsj" resolves to tilesets/deco.tsj under kLevels. That lies
    // outside sub/ but inside the new bound, so the same map now loads.
    options.levelsRoot = kLevels;
    result = eng::loadTiledMap(inner, options);
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.map.tilesets.size(), 2u);
    EXPECT_EQ(result.map.tilesets[0].name, "ground");
    EXPECT_EQ(result.map.tilesets[1].name, "deco");
    // The type comes from the tileset's own contents, which shows that the shared file was read
    // and not merely accepted.
    EXPECT_EQ(result.map.tile(11)->type, "Spike");
}

TEST(TiledErrorsTest, FaultInAnExternalTilesetNamesThatFile) {
    eng::TiledLoadOptions options;
    std::string asked;
    // Notes the path it was asked for and supplies the text itself, so no such file has to exist.
    // Returning true marks the read as successful; the fault is in the text, where tilecount is a
    // word.
    options.readFile = [&asked](const std::string& path, std::string& text, std::string&) {
        asked = path;
        text = R"({"type": "tileset", "tilewidth": 64, "tileheight": 64, "tilecount": "many"})";
        return true;
    };
    json m = baseMap();
    m["tilesets"][0] = json::parse(R"({"firstgid": 1, "source": "sets/t.tsj"})");
    const auto result = eng::parseTiledMap(m.dump(), "/levels/a.tmj", options);
    // The source is taken relative to the map's folder: "/levels/a.tmj" with "sets/t.tsj" gives
    // "/levels/sets/t.tsj".
    EXPECT_EQ(asked, "/levels/sets/t.tsj");
    // The message opens with the tileset file and not with the map that refers to it, since that
    // is the file to correct.
    EXPECT_EQ(result.error, "/levels/sets/t.tsj: tileset: member \"tilecount\" must be a whole number, not text");
}

}  // namespace
