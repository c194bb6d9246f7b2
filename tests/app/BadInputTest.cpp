// Bad input from outside, one row a case: what the player or a tool gives the program (flags,
// level files, input scripts, a saved game, a data folder), the exit code it must give, the words
// its message must hold, and what the saved game must still hold afterwards. A refusal names its
// cause and its limit, quotes at most a short excerpt, and never loses saved progress.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/PreferencesStore.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test::slurp;

/// A shipped level, edited: the starting point of every bad level of the table.
std::string level(const std::function<void(Json&)>& edit) {
    // The shipped file is read again on each call, so one row's edit cannot leak into another
    // row's level.
    std::ifstream in(std::string(TR_BUILD_ASSETS) + "/levels/level0.tmj");
    // A missing or broken file makes parse throw while the table is still being built, before any
    // row has run.
    Json m = Json::parse(in);
    edit(m);  // the tileset it names is copied beside it (see the test)
    // The text is compact, its keys are sorted, and the same edit gives the same text. The row
    // with 50,000 nested brackets relies on this: it finds "null" in one call's result and
    // replaces those four characters in another's.
    return m.dump();
}

// Builds oversized arguments and files without spelling them out. For example, "--" + big(100000)
// is 2 + 100000 = 100002 bytes, the length the "huge unknown flag" row expects the message to
// state.
std::string big(std::size_t n, char c = 'x') { return std::string(n, c); }

/// The objects of a level's first object layer.
Json& objects(Json& m) {
    // The loop and the result are references into m, so a caller's edit changes the level itself.
    // The result is valid only while m lives and its layers stay in place.
    for (Json& layer : m["layers"])
        if (layer["type"] == "objectgroup") return layer["objects"];
    // Throwing here keeps a changed shipped level from passing unedited into rows that depend on
    // its objects.
    throw std::runtime_error("the shipped level has no object layer");
}

/// A text under `key` in the case's saved game, as an edited or older save might hold.
void storeText(const fs::path& dir, const std::string& key, const std::string& text) {
    // This must be the folder that --data-dir names in cases(), or the program would start on an
    // empty saved game.
    fs::create_directories(dir / "data");
    auto store = eng::PreferencesStore::open((dir / "data").string());
    // The rows use this for keys such as "coin", which other rows store as a number, so the
    // program meets text where it may expect an integer.
    store->setString(key, text);
    // The program under test is a separate process and can see only what has been committed.
    store->commit();
}

// One row of the table. Rows are filled by position, so the order of the fields matters; the last
// three have defaults, and most rows stop before them. A new field belongs at the end, with a
// default of its own.
struct Case {
    // Also becomes the gtest name and the failure trace, so names must stay distinct once
    // punctuation and spaces turn into underscores. The test body compares one name literally,
    // "data folder cannot take writes"; renaming that row means changing both comparisons.
    const char* name;
    // The text is pasted into a bash line, so shell quoting applies: "Play 999" needs its quotes
    // to stay one argument, and $'\x1b[2J' reaches the program as a real escape byte.
    std::string args;                              ///< {dir} is the case's own folder
    // A name ending in .tmj also brings tiles.tsj into the folder. That is why the "level is a
    // tileset" row writes an l.tmj that its arguments do not mention.
    std::map<std::string, std::string> files;      ///< written into {dir} first
    // In this table 2 stands for a refused command line, 1 for a scene, script, level, screenshot
    // or save that failed, and 0 for a run that carried on.
    int status;                                    ///< the exit code
    // Each piece is searched for separately, so their order here does not matter. An empty list
    // leaves the wording free, but the limit on the length of stderr still applies.
    std::vector<std::string> says;                 ///< pieces stderr must hold
    // When true, stdout must be completely empty. When false, a run that exits with 0 must have
    // reported frame 5.
    bool beforeFirstFrame = false;                 ///< refused before any frame ran (no report)
    // Written as integers before the run and compared after it. An empty map skips both steps, so
    // rows that damage the store themselves leave it empty.
    std::map<std::string, std::int32_t> saved{};   ///< keys the saved game holds before and after
    // Runs after the files are written and before the saved values are stored.
    std::function<void(const fs::path&)> prepare{};  ///< more set-up of {dir}
};

// The table is built on the first call, and later calls return the same list. The suite's size,
// the test names and the test body all refer to rows by index, so they must see one unchanging
// order.
const std::vector<Case>& cases() {
    // The five frames here and the "frame":5 that the test looks for in the report belong
    // together; change both or neither.
    const std::string headless = "--headless --frames 5 --report --data-dir {dir}/data ";
    // Three ordinary values that a run with its own level file must leave behind; the check at the
    // end passes over selectlevel when the run succeeds.
    const std::map<std::string, std::int32_t> progress = {{"coin", 1234}, {"unlocklevel", 4}, {"selectlevel", 3}};
    static const std::vector<Case> list = {
        // --- The command line ---
        {"unknown flag", "--jump-higher", {}, 2, {"unknown option \"--jump-higher\"", "--help"}, true},
        {"unknown short flag", "-x", {}, 2, {"unknown option \"-x\""}, true},
        {"bare word", "play", {}, 2, {"unknown option \"play\""}, true},
        {"huge unknown flag", "--" + big(100000), {}, 2, {"unknown option", "(100002 bytes)"}, true},
        {"frames zero", "--headless --frames 0", {}, 2, {"--frames needs a whole number from 1 to 100000000", "\"0\""}, true},
        {"frames negative", "--headless --frames -5", {}, 2, {"from 1 to 100000000", "\"-5\""}, true},
        {"frames words", "--headless --frames many", {}, 2, {"from 1 to 100000000", "\"many\""}, true},
        {"frames fraction", "--headless --frames 1.5", {}, 2, {"from 1 to 100000000"}, true},
        {"frames past the limit", "--headless --frames 100000001", {}, 2, {"from 1 to 100000000"}, true},
        {"frames beyond 32 bits", "--headless --frames 99999999999999", {}, 2, {"from 1 to 100000000"}, true},
        {"frames huge text", "--headless --frames " + big(50000, '9'), {}, 2, {"from 1 to 100000000", "bytes)"}, true},
        {"frames without value", "--headless --frames", {}, 2, {"--frames needs a number"}, true},
        {"frames empty inline", "--headless --frames=", {}, 2, {"--frames needs a number"}, true},
        {"scene without value", "--scene", {}, 2, {"--scene needs a scene name"}, true},
        {"data dir without value", "--data-dir", {}, 2, {"--data-dir needs a folder"}, true},
        {"input without value", "--input", {}, 2, {"--input needs a file"}, true},
        {"level file without value", "--level-file", {}, 2, {"--level-file needs a level file"}, true},
        {"screenshot without value", "--screenshot", {}, 2, {"--screenshot needs a file"}, true},
        {"clock garbage", "--clock yesterday", {}, 2, {"--clock needs a UTC moment", "\"yesterday\""}, true},
        {"clock impossible date", "--clock 2026-02-30T00:00:00Z", {}, 2, {"--clock needs a UTC moment"}, true},
        {"clock without zone", "--clock 2026-03-05T23:59:00", {}, 2, {"--clock needs a UTC moment"}, true},
        {"video unknown", "--video maybe", {}, 2, {"--video needs ready, none, skip, fail or never", "\"maybe\""}, true},
        {"sdk report too late", "--sdk-report 99999", {}, 2, {"--sdk-report needs seconds from 0 to 3600"}, true},
        {"sdk report negative", "--sdk-report -1", {}, 2, {"--sdk-report needs seconds from 0 to 3600"}, true},
        {"fullscreen and headless", "--headless --fullscreen", {}, 2, {"--fullscreen needs a window"}, true},
        {"help with a value", "--help=now", {}, 2, {"--help takes no value"}, true},
        {"report with a value", "--report=yes", {}, 2, {"--report takes no value"}, true},
        {"headless with a value", "--headless=1", {}, 2, {"--headless takes no value"}, true},

        // --- Scenes ---
        {"unknown scene", headless + "--scene Nowhere", {}, 1, {"no scene named \"Nowhere\"", "index.json"}, true},
        {"level past the last", headless + "--scene \"Play 999\"", {}, 1, {"no scene named \"Play 999\""}, true},
        {"negative level", headless + "--scene \"Play -1\"", {}, 1, {"no scene named \"Play -1\""}, true},
        {"huge scene name", headless + "--scene " + big(100000), {}, 1, {"no scene named", "(100000 bytes)"}, true},
        {"scene name with escapes", headless + "--scene $'\\x1b[2J'", {}, 1, {"no scene named \"\\x1b[2J\""}, true},

        // --- Input scripts ---
        {"script missing", headless + "--input {dir}/none.txt", {}, 1, {"none.txt: cannot be opened"}, true},
        {"script is a folder", headless + "--input {dir}", {}, 1, {": is a folder, not an input script"}, true},
        {"script frame zero", headless + "--input {dir}/s.txt", {{"s.txt", "0 press jump\n"}}, 1,
         {"s.txt:1:", "\"0\" is not a frame number from 1 to 100000000"}, true},
        {"script frame past the limit", headless + "--input {dir}/s.txt", {{"s.txt", "# ok\n100000001 press jump\n"}}, 1,
         {"s.txt:2:", "from 1 to 100000000"}, true},
        {"script frame words", headless + "--input {dir}/s.txt", {{"s.txt", "soon press jump\n"}}, 1,
         {"s.txt:1:", "\"soon\" is not a frame number"}, true},
        {"script two words", headless + "--input {dir}/s.txt", {{"s.txt", "10 jump\n"}}, 1,
         {"s.txt:1:", "expected \"FRAME press|release NAME\""}, true},
        {"script four words", headless + "--input {dir}/s.txt", {{"s.txt", "10 press jump now\n"}}, 1,
         {"s.txt:1:", "expected"}, true},
        {"script unknown verb", headless + "--input {dir}/s.txt", {{"s.txt", "10 squeeze jump\n"}}, 1,
         {"s.txt:1:", "expected press or release, got \"squeeze\""}, true},
        {"script unknown key", headless + "--input {dir}/s.txt", {{"s.txt", "10 press key:teleport\n"}}, 1,
         {"s.txt:1:", "unknown key \"key:teleport\""}, true},
        {"script bad button name", headless + "--input {dir}/s.txt", {{"s.txt", "10 press ju$mp\n"}}, 1,
         {"s.txt:1:", "\"ju$mp\" is not a button's input name"}, true},
        {"script bad clock step", headless + "--input {dir}/s.txt", {{"s.txt", "10 clock +forever\n"}}, 1,
         {"s.txt:1:", "\"+forever\" is neither a step"}, true},
        {"script huge line", headless + "--input {dir}/s.txt", {{"s.txt", "10 press " + big(5'000'000) + " x\n"}}, 1,
         {"s.txt:1:", "bytes)"}, true},
        {"script huge file", headless + "--input {dir}/s.txt", {{"s.txt", big(17 * 1024 * 1024, '#')}}, 1,
         {"s.txt: longer than 16777216 bytes"}, true},
        {"script binary", headless + "--input {dir}/s.txt", {{"s.txt", std::string("\x01\x02\xff\xfe", 4)}}, 1,
         {"s.txt:1:", "\\x01\\x02"}, true},
        {"script line of tabs", headless + "--input {dir}/s.txt", {{"s.txt", "10\tpress\tjump\n"}}, 0, {}},
        {"script events out of order", headless + "--input {dir}/s.txt", {{"s.txt", "30 release jump\n10 press jump\n"}}, 0, {}},
        {"script names no button", headless + "--input {dir}/s.txt", {{"s.txt", "2 press nothing_here\n3 release nothing_here\n"}},
         0, {"nothing_here"}},

        // --- Screenshots ---
        {"screenshot into a missing folder", headless + "--screenshot {dir}/no/such/shot.png", {}, 1,
         {"shot.png: cannot be written"}, true},
        {"screenshot is a folder", headless + "--screenshot {dir}", {}, 1, {": is a folder; --screenshot needs a file name"}, true},

        // --- Level files ---
        {"level missing", headless + "--level-file {dir}/none.tmj", {}, 1, {"none.tmj"}, true},
        {"level is a folder", headless + "--level-file {dir}", {}, 1, {"not a regular file"}, true},
        {"level empty", headless + "--level-file {dir}/l.tmj", {{"l.tmj", ""}}, 1, {"l.tmj: not JSON"}, true},
        {"level not JSON", headless + "--level-file {dir}/l.tmj", {{"l.tmj", "{\"width\": 3,"}}, 1, {"l.tmj: not JSON"}, true},
        {"level binary", headless + "--level-file {dir}/l.tmj", {{"l.tmj", std::string("\x89PNG\r\n\x1a\n", 8)}}, 1,
         {"l.tmj: not JSON"}, true},
        {"level an array", headless + "--level-file {dir}/l.tmj", {{"l.tmj", "[1, 2, 3]"}}, 1, {"l.tmj", "JSON object"}, true},
        {"level nested 50,000 deep", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["data"][0] = Json(); }).replace(
                        level([](Json& m) { m["layers"][0]["data"][0] = Json(); }).find("null"), 4,
                        std::string(50000, '[') + std::string(50000, ']'))}},
         1, {"l.tmj: nested deeper than 64 levels"}, true},
        {"level huge number", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", "{\"width\": " + big(200000, '7') + "}"}}, 1, {"l.tmj: not JSON", "..."}, true},
        {"level wide tile cell", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["data"][0] = std::vector<int>(20000, 7); })}}, 1,
         {"l.tmj", "the tile at column 0, row 0", "..."}, true},
        {"level isometric", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["orientation"] = "isometric"; })}}, 1, {"l.tmj", "\"isometric\""}, true},
        {"level infinite", headless + "--level-file {dir}/l.tmj", {{"l.tmj", level([](Json& m) { m["infinite"] = true; })}}, 1,
         {"l.tmj", "the map is infinite"}, true},
        {"level too wide", headless + "--level-file {dir}/l.tmj", {{"l.tmj", level([](Json& m) { m["width"] = 5000; })}}, 1,
         {"l.tmj", "outside 1 to 4096"}, true},
        {"level too many tiles", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["width"] = 4096; m["height"] = 4000; })}}, 1,
         {"l.tmj", "a level holds at most 1048576 tiles"}, true},
        {"level tiles not square", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["tileheight"] = 32; })}}, 1, {"l.tmj", "tiles must be square"}, true},
        {"level data too short", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["data"].erase(0); })}}, 1, {"l.tmj", "Ground"}, true},
        {"level negative tile", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["data"][0] = -1; })}}, 1, {"l.tmj", "a tile id is a whole number"}, true},
        {"level unknown tile", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["data"][0] = 9999; })}}, 1, {"l.tmj", "9999"}, true},
        {"level tileset outside", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["tilesets"][0]["source"] = "../../../../etc/passwd"; })}}, 1, {"l.tmj"}, true},
        {"level camera limits reversed", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               // Json::array keeps the outer braces a list, while each inner group of name and
               // value pairs becomes an object. The level's own properties are replaced as a
               // whole. Here the lower limit, 30, lies above the upper one, 12, and the message
               // must quote both.
               m["properties"] = Json::array({{{"name", "minX"}, {"type", "float"}, {"value", 30}},
                                              {{"name", "maxX"}, {"type", "float"}, {"value", 12}}});
           })}},
         1, {"l.tmj", "\"minX\" and \"maxX\"", "30 is past 12"}, true},
        {"level camera limit off the map", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               // Only one limit is given, so the refusal has to come from comparing 900 with the
               // map's size and not from a clash between two limits.
               m["properties"] = Json::array({{{"name", "maxX"}, {"type", "float"}, {"value", 900}}});
           })}},
         1, {"l.tmj", "maxX 900 is off the map"}, true},
        {"level camera limit as text", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               // The declared type and the value agree with each other, so what must be refused is
               // text in a place that needs a number.
               m["properties"] = Json::array({{{"name", "minX"}, {"type", "string"}, {"value", "left"}}});
           })}},
         1, {"l.tmj", "\"minX\" must be a number"}, true},
        {"level two starts", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               // The reference matters: a copy of each object would leave the level as it was.
               for (auto& o : objects(m))
                   if (o["type"] == "Coin") {
                       // Turning one coin into a start gives the level a second one beside its
                       // own. The break stops at the first coin, so the row tests exactly one
                       // start too many.
                       o["type"] = "PlayerStart";
                       break;
                   }
           })}},
         1, {"l.tmj", "second player start"}, true},
        {"level property of the wrong type", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               // Looks for the first star only; one bad property is enough for the refusal.
               for (auto& o : objects(m))
                   if (o["type"] == "Star") {
                       // Only the value changes. The declared type stays as shipped, so the two no
                       // longer match.
                       o["properties"][0]["value"] = "first";
                       break;
                   }
           })}},
         1, {"l.tmj"}, true},
        {"level unknown kind", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { objects(m)[2]["type"] = "Dragon"; })}}, 1,
         {"l.tmj", "\"Dragon\""}, true},
        {"level is a tileset", headless + "--level-file {dir}/tiles.tsj", {{"l.tmj", level([](Json&) {})}}, 1,
         {"tiles.tsj", "this is not a map"}, true},
        {"level in base64", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["data"] = "AAAA"; })}}, 1,
         {"l.tmj", "Ground"}, true},
        {"level object without id", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { objects(m)[0].erase("id"); })}}, 1, {"l.tmj", "id"}, true},
        {"level objects share an id", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { objects(m)[1]["id"] = objects(m)[0]["id"]; })}}, 1,
         {"l.tmj", "object 1"}, true},
        {"level position not finite", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) { objects(m)[0]["x"] = 1e300; })}}, 1, {"l.tmj"}, true},
        {"level hint text as number", headless + "--level-file {dir}/l.tmj",
         {{"l.tmj", level([](Json& m) {
               for (auto& o : objects(m))
                   if (o["type"] == "Hint") {
                       // The reverse of the star row: the hint keeps its text, but its declared
                       // type now says integer.
                       o["properties"][0]["type"] = "int";
                       break;
                   }
           })}},
         1, {"l.tmj"}, true},
        {"level file keeps progress", headless + "--level-file {dir}/l.tmj", {{"l.tmj", level([](Json&) {})}}, 0, {}, false,
         progress},

        // --- The saved game and its folder ---
        {"store is garbage", headless + "--scene \"Play 0\"", {}, 0, {"damaged", "set aside", "fresh"}, false, {},
         [](const fs::path& d) {
             // An output stream creates a file but not its parent folder, so the folder has to
             // come first.
             fs::create_directories(d / "data");
             // The temporary stream closes at the end of the statement, so the text is on disk
             // before the program starts.
             std::ofstream(d / "data" / "prefs.db") << "not a database at all, just text";
         }},
        {"store is empty", headless + "--scene \"Play 0\"", {}, 0, {}, false, {},
         [](const fs::path& d) {
             fs::create_directories(d / "data");
             // Opening for output is enough to leave a file of zero bytes. The row expects a
             // normal run and asks for no message.
             std::ofstream(d / "data" / "prefs.db");
         }},
        {"store is a folder", headless + "--scene \"Play 0\"", {}, 0, {"damaged"}, false, {},
         [](const fs::path& d) { fs::create_directories(d / "data" / "prefs.db"); }},
        {"store of another program", headless + "--scene \"Play 0\"", {}, 0, {"damaged", "set aside"}, false, {},
         [](const fs::path& d) {
             // Unlike the plain-text row, this store begins with a genuine SQLite signature, so
             // checking the first bytes alone would not find the damage.
             fs::create_directories(d / "data");
             // The explicit length 16 keeps the signature's closing zero byte, which a plain C
             // string would drop. With 4080 more zeros the file is 4096 bytes long, and everything
             // after the signature is blank.
             std::ofstream(d / "data" / "prefs.db", std::ios::binary)
                 << std::string("SQLite format 3\0", 16) << std::string(4080, '\0');
         }},
        {"store left a wal alone", headless + "--scene \"Play 0\"", {}, 0, {"damaged"}, false, {},
         [](const fs::path& d) {
             fs::create_directories(d / "data");
             // SQLite keeps its write-ahead log in a file with this suffix. Here the log exists
             // while prefs.db itself does not.
             std::ofstream(d / "data" / "prefs.db-wal") << "wal bytes";
         }},
        {"data folder is a file", "--headless --frames 5 --report --data-dir {dir}/file --scene \"Play 0\"", {{"file", "x"}},
         0, {"memory"}},
        {"data folder cannot take writes", headless + "--scene \"Play 0\"", {}, 1,
         {"progress cannot be saved", "was not saved (selectlevel)"}, false, {{"coin", 1234}, {"selectlevel", 3}}},
        {"stored balance is text", headless + "--scene Menu", {}, 0, {}, false, {},
         [](const fs::path& d) { storeText(d, "coin", "a lot"); }},
        {"stored level record is not JSON", headless + "--scene Menu", {}, 0, {}, false, {},
         [](const fs::path& d) { storeText(d, "datalevel0", "{\"bestScore\": 12"); }},
        {"stored outfit record is cut short", headless + "--scene Menu", {}, 0, {}, false, {},
         [](const fs::path& d) { storeText(d, "data_store", "{\"player\":[true,"); }},
        {"stored gift moment is garbage", headless + "--scene Menu", {}, 0, {}, false, {},
         [](const fs::path& d) { storeText(d, "gift", "13/45/2026 99:99:99"); }},
        {"stored login date is garbage", headless + "--scene Menu", {}, 0, {}, false, {},
         [](const fs::path& d) { storeText(d, "DateLogin", std::string(70000, '9')); }},
        {"script of zero bytes", headless + "--input {dir}/s.txt", {{"s.txt", std::string(64, '\0')}}, 1, {"s.txt:1:"}, true},
        {"screenshot below a file", headless + "--screenshot {dir}/file/shot.png", {{"file", "x"}}, 1,
         {"shot.png: cannot be written"}, true},
        {"edited balance far below zero", headless + "--scene Menu", {}, 0, {}, false, {{"coin", -2147483647 - 1}}},
        {"edited balance at the limit", headless + "--scene Menu", {}, 0, {}, false, {{"coin", 2147483647}}},
        {"edited level past the last", headless, {}, 0, {}, false, {{"selectlevel", 2147483647}, {"unlocklevel", 2147483647}}},
        {"edited level below zero", headless, {}, 0, {}, false, {{"selectlevel", -2147483647 - 1}, {"unlocklevel", -7}}},
        {"edited outfit", headless + "--scene Menu", {}, 0, {}, false, {{"Player", 99}}},
        {"edited day count", headless + "--scene Menu", {}, 0, {}, false, {{"Count_Day", -3}}},
    };
    return list;
}

// Runs one row per test. The parameter is the row's index in cases(), and each test works in a
// folder of its own, so rows cannot see each other's files or saved games.
class BadInputTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        // Process id and row index keep parallel runs apart: row 7 in process 4321 gets
        // tr_bad_4321_7.
        dir = fs::temp_directory_path() / ("tr_bad_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        // An earlier process with the same id may have ended before its clean-up, and a leftover
        // saved game would change the result.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // gtest calls this even when an ASSERT has ended the test body early.
    void TearDown() override { fs::remove_all(dir); }
    // Replaces {dir} in the row's arguments and holds the inputs, the script, the captured output
    // and the data folder.
    fs::path dir;
};

// Replaces each occurrence from left to right. With "/t" for "{dir}", "{dir}/a {dir}/b" first
// becomes "/t/a {dir}/b", and the search goes on from position 2 and finds the next one at 5. Text
// just put in is not searched again, so the loop ends even if `to` contains `from`. `from` must
// not be empty.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// Sets up the row's folder, runs the real program in it as a separate process, then checks the
// exit code, both output streams and finally the saved game. The set-up order matters: files,
// prepare, saved values, and only then the obstacle that blocks writes.
TEST_P(BadInputTest, IsRefusedOrSurvivedAsItShould) {
    const Case& c = cases()[GetParam()];
    // Adds the row's readable name to each failure message below.
    SCOPED_TRACE(c.name);
    for (const auto& [name, text] : c.files) {
        // Binary mode writes the bytes as given, including the zero and control bytes some rows
        // hold.
        std::ofstream(dir / name, std::ios::binary) << text;
        // The shipped level names its tileset by a relative path. Without the copy, a row could be
        // refused for the missing tileset and not for the fault it is about.
        if (name.ends_with(".tmj"))
            fs::copy_file(std::string(TR_BUILD_ASSETS) + "/levels/tiles.tsj", dir / "tiles.tsj",
                          fs::copy_options::overwrite_existing);
    }
    if (c.prepare) c.prepare(dir);
    if (!c.saved.empty()) {
        // The store is opened in this folder, and no earlier step creates it for rows that have
        // saved values but no prepare.
        fs::create_directories(dir / "data");
        // Opened inside this block, so the test's own handle goes out of scope before the program
        // opens the same store.
        auto store = eng::PreferencesStore::open((dir / "data").string());
        for (const auto& [key, value] : c.saved) store->setInt(key, value);
        // ASSERT ends the test here, because without the stored values the comparison after the
        // run would prove nothing.
        ASSERT_TRUE(store->commit());
    }
    // The folder stops taking writes once the saved game is in it.
    if (c.name == std::string("data folder cannot take writes")) fs::create_directories(dir / "data" / "prefs.db-wal");

    // Long arguments go through a file: a shell line has limits of its own.
    const std::string args = replaceAll(c.args, "{dir}", dir.string());
    // exec replaces the shell, so the exit code is the program's own. The dummy audio driver lets
    // the run do without a sound device.
    std::ofstream(dir / "args.sh") << "exec env SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy " << TR_PROGRAM << " " << args << "\n";
    // The two streams go to separate files because messages are checked on stderr and the frame
    // report on stdout.
    const std::string cmd = "bash " + (dir / "args.sh").string() + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    // The call returns once the program has ended, so both files are complete when they are read.
    const int raw = std::system(cmd.c_str());
    // system() gives a wait status, not an exit code. A run killed by a signal shows up as -1 or
    // as the shell's 128 plus the signal number, such as 134 for SIGABRT; no row expects either,
    // so a crash fails the test.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string out = slurp(dir / "out"), err = slurp(dir / "err");

    // Failure output shows at most 2000 characters of stderr, so one bad row does not flood the
    // log.
    EXPECT_EQ(status, c.status) << err.substr(0, 2000);
    for (const std::string& piece : c.says) EXPECT_NE(err.find(piece), std::string::npos) << piece << "\n" << err.substr(0, 2000);
    // The limit holds even for the script row with a line of about 5,000,000 bytes, so echoing the
    // whole input fails.
    EXPECT_LT(err.size(), 4000u) << "a message quotes at most an excerpt";
    // A refusal with the right exit code still fails if it was reported as an internal fault.
    EXPECT_EQ(err.find("internal fault"), std::string::npos) << err;
    if (c.beforeFirstFrame) {
        EXPECT_EQ(out, "") << "refused before the first frame";
    } else if (c.status == 0) {
        // Shows that the run reached its last requested frame and did not merely exit with 0. A
        // row with status 1 that is not refused before the first frame gets neither stdout check.
        EXPECT_NE(out.find("\"frame\":5"), std::string::npos) << out.substr(0, 500);
    }

    // The obstacle is an empty folder where the store's log file would go. It has to be gone
    // before the test opens the store again to read it.
    if (c.name == std::string("data folder cannot take writes")) fs::remove(dir / "data" / "prefs.db-wal");
    if (!c.saved.empty()) {
        // A new handle reads what is really on disk after the program has ended.
        auto store = eng::PreferencesStore::open((dir / "data").string());
        for (const auto& [key, value] : c.saved) {
            // Playing a level selects it: that write is the game's, not a loss.
            if (key == "selectlevel" && c.status == 0) continue;
            // In the row whose writes are blocked the status is 1, so selectlevel is compared too:
            // it must still be 3, and coin 1234, after the failed save.
            EXPECT_EQ(store->getInt(key), value) << key << " was lost";
        }
    }
}

// Range leaves out its upper end, so the indexes run from 0 to size - 1. A row added to the table
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const auto& info) {
                             // A copy, because the table's own names must stay as written for the
                             // comparisons in the test body.
                             std::string n = cases()[info.param].name;
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "level nested 50,000 deep" becomes level_nested_50_000_deep. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
