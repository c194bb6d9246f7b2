// Outside JSON that nests absurdly deep is refused before anything walks it, and error messages
// quote a short piece of a value, never the whole: a 100 KB cell nested 50,000 deep once took the
// program down in the message that described it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonLimits.h"
#include "engine/level/TiledLoader.h"
#include "game/screens/dataLevel.h"

namespace {

std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonLimits, NestingCountsBracketsOutsideStringsOnly) {
    struct Row {
        const char* text;
        int depth;
    } const rows[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [{"b": []}]})", 4},
        {R"(["[[[[", "]]"])", 1},         // brackets inside a string do not nest
        {R"(["\"[[[", 2])", 1},           // nor after an escaped quote
        {R"(["\\", [[1]]])", 3},          // an escaped backslash ends before the quote
    };
    for (const Row& r : rows) EXPECT_EQ(eng::jsonNesting(r.text, 100), r.depth) << r.text;
}

TEST(JsonLimits, TextNestedPastTheLimitIsRefusedWithWhereAndWhy) {
    eng::Json out;
    std::string error;
    EXPECT_TRUE(eng::parseJsonText(nested(eng::kMaxJsonDepth), out, error)) << error;
    EXPECT_FALSE(eng::parseJsonText(nested(50000), out, error));
    EXPECT_NE(error.find("nested deeper than 64 levels (at byte 64)"), std::string::npos) << error;
    // Found by fuzzing the scene reader: a number past a double's range threw past the reader.
    for (const char* bad : {"{\"a\": [1, 2,]}", "11.1E055554", "[-1e400]"}) {
        EXPECT_FALSE(eng::parseJsonText(bad, out, error)) << bad;
        EXPECT_EQ(error.rfind("not JSON: ", 0), 0u) << bad << ": " << error;
    }
}

TEST(JsonLimits, ALevelWithADeepCellNamesTheFileAndDoesNotQuoteTheCell) {
    const std::string map =
        R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 1,
            "tilewidth": 64, "tileheight": 64, "layers": [{"type": "tilelayer", "name": "Ground",
            "width": 2, "height": 1, "data": [1, )" + nested(50000) + "]}]}";
    const auto deep = eng::parseTiledMap(map, "levels/deep.tmj");
    EXPECT_EQ(deep.error.rfind("levels/deep.tmj: nested deeper than", 0), 0u) << deep.error.substr(0, 200);
    EXPECT_LT(deep.error.size(), 200u);

    // A wide cell within the depth limit is described by a short excerpt.
    const std::string wide =
        R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 1,
            "tilewidth": 64, "tileheight": 64, "layers": [{"type": "tilelayer", "name": "Ground",
            "width": 2, "height": 1, "data": [1, [)" + std::string(200000, '7') + "]]}]}";
    const auto overflow = eng::parseTiledMap(wide, "levels/wide.tmj");
    EXPECT_EQ(overflow.error.rfind("levels/wide.tmj: not JSON: ", 0), 0u) << overflow.error.substr(0, 200);
    EXPECT_LT(overflow.error.size(), 300u);

    std::string many = "[7";
    for (int i = 0; i < 50000; ++i) many += ",7";
    many += "]";
    const std::string wideCell =
        R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 1,
            "tilewidth": 64, "tileheight": 64, "layers": [{"type": "tilelayer", "name": "Ground",
            "width": 2, "height": 1, "data": [1, )" + many + "]}]}";
    const auto excerpt = eng::parseTiledMap(wideCell, "levels/wide.tmj");
    EXPECT_EQ(excerpt.error.rfind("levels/wide.tmj: ", 0), 0u) << excerpt.error.substr(0, 200);
    EXPECT_NE(excerpt.error.find("..."), std::string::npos) << excerpt.error.substr(0, 200);
    EXPECT_LT(excerpt.error.size(), 300u);
}

TEST(JsonLimits, ADeepRecordReadsAsAFreshOne) {
    std::string why;
    EXPECT_FALSE(game::dataLevel::parse(nested(20000, "{}"), &why).has_value());
    EXPECT_NE(why.find("nested deeper"), std::string::npos) << why;
}

}  // namespace
