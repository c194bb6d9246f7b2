// The three animation formats: what an artist can get wrong is reported with the file and the
// fault, and nothing crashes.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimLibrary.h"
#include "engine/core/Log.h"

namespace {

enum class Kind { Clip, Controller, Skeleton };

struct BadCase {
    Kind kind;
    // Must be well-formed JSON with its fault in the content; text that is not JSON at all is
    // covered by the cut_short file further down.
    std::string json;
    const char* message;  // a fragment the report must contain
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a row. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.message; }

// Each call fills a fresh object that is thrown away, so no row can affect another; only the
// result and the error text count.
bool parse(Kind kind, const eng::Json& j, std::string& error) {
    switch (kind) {
    case Kind::Clip: {
        eng::AnimClip c;
        return eng::AnimClip::parse(j, c, error);
    }
    case Kind::Controller: {
        eng::AnimController c;
        return eng::AnimController::parse(j, c, error);
    }
    case Kind::Skeleton: {
        eng::SkeletonData s;
        return eng::SkeletonData::parse(j, s, error);
    }
    }
    // Reached by none of the three kinds; it gives the function a return value on every path.
    return false;
}

class Malformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(Malformed, IsRefusedWithWhatIsWrong) {
    const BadCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(parse(c.kind, eng::Json::parse(c.json), error));
    // Refusal alone is not enough: a row turned down for some other reason than its own fault
    // fails here, and the full error is printed.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Left open on purpose: the layer, the list of layers and the outer object are still unclosed. A
// row puts "{" in front, adds its transitions and closes all three with "}]}", so the two states
// Idle and Run need not be repeated.
constexpr const char* kLayer = R"("layers": [{"name": "B", "states": [{"name": "Idle"}, {"name": "Run"}])";

// Each row breaks one rule, and its fragment names the culprit where it has a name, such as the
// state "Fly" or the parameter "move"; an event without an operation is named by its index. Order
// matters in two rows: a key at 0.5 may not come before one at 0.2, and the bone "hand" may not
// come before its parent "arm". A new check in a parser should get a row here.
INSTANTIATE_TEST_SUITE_P(
    Table, Malformed,
    ::testing::Values(
        BadCase{Kind::Clip, R"([1, 2])", "one JSON object"},
        BadCase{Kind::Clip, R"({"tracks": [{"bone": "a", "property": "rotation", "keys": [[0.5, 1], [0.2, 2]]}]})",
                "time order"},
        BadCase{Kind::Clip, R"({"tracks": [{"bone": "a", "property": "alpha", "keys": [[0, 1]]}]})",
                "no property \"alpha\""},
        BadCase{Kind::Clip, R"({"tracks": [{"slot": "s", "property": "attachment", "keys": [[0, 3]]}]})",
                "attachment name"},
        BadCase{Kind::Clip, R"({"tracks": [{"path": "A", "property": "rotation", "keys": [[0, "x"]]}]})",
                "must be a number"},
        BadCase{Kind::Clip, R"({"tracks": [{"bone": "a", "slot": "b", "property": "x", "keys": [[0, 1]]}]})",
                "not several"},
        BadCase{Kind::Clip, R"({"tracks": [{"bone": "a", "property": "x", "keys": []}]})", "non-empty list"},
        BadCase{Kind::Clip, R"({"duration": 1, "events": [{"time": 2, "operation": "Hit"}]})",
                "after the clip's duration"},
        BadCase{Kind::Clip, R"({"events": [{"time": 0.1}]})", "event 0"},
        BadCase{Kind::Clip, R"({"duration": "long"})", "\"duration\" must be a number"},
        BadCase{Kind::Controller, R"({"layers": []})", "non-empty list of \"layers\""},
        BadCase{Kind::Controller, R"({"parameters": [{"name": "m", "type": "long"}], "layers": [{"states": [{"name": "A"}]}]})",
                "type must be"},
        BadCase{Kind::Controller,
                (std::string(R"({)") + kLayer + R"(, "transitions": [{"from": "Idle", "to": "Fly", "exitTime": 1}]}]})"),
                "unknown state \"Fly\""},
        BadCase{Kind::Controller,
                (std::string(R"({)") + kLayer + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "move", "op": "!=", "value": 0}]}]}]})"),
                "undeclared parameter \"move\""},
        BadCase{Kind::Controller,
                (std::string(R"({"parameters": [{"name": "g", "type": "bool"}], )") + kLayer + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "g", "op": ">", "value": 0}]}]}]})"),
                "cannot be tested with \">\""},
        BadCase{Kind::Controller,
                (std::string(R"({)") + kLayer + R"(, "transitions": [{"from": "Idle", "to": "Run"}]}]})"),
                "neither conditions nor an exit time"},
        BadCase{Kind::Controller, R"({"layers": [{"default": "Fly", "states": [{"name": "A"}]}]})",
                "default state \"Fly\""},
        BadCase{Kind::Controller, R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "twice"},
        BadCase{Kind::Skeleton, R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}]})",
                "listed before it"},
        BadCase{Kind::Skeleton, R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
                "unknown bone \"b\""},
        BadCase{Kind::Skeleton, R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"K": {"t": {}}}})",
                "\"t\" is not a slot"},
        BadCase{Kind::Skeleton, R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"K": {"s": {"x": {"width": 1}}}}})",
                "needs a \"sprite\""},
        BadCase{Kind::Skeleton, R"({"bones": [{"name": "a"}], "skin": "Bo 1"})", "\"Bo 1\" is not among"}));

TEST(AnimLibrary, ReportsABrokenFileByItsPathOnceAndReadsItAsNull) {
    eng::AnimLibrary lib(std::string(TR_TEST_DATA) + "/anim/broken");
    // Made before the first lookup, so that it catches what each load reports.
    eng::LogCapture log;
    EXPECT_EQ(lib.clip("cut_short"), nullptr);
    // The second request has to give null again without another report, so the library must
    // remember that the file failed.
    EXPECT_EQ(lib.clip("cut_short"), nullptr);
    EXPECT_EQ(lib.skeleton("orphan"), nullptr);
    EXPECT_EQ(lib.clip("absent"), nullptr);
    // A name that climbs out of the folder is refused as a name, with a report of its own and not
    // the one for a file that cannot be opened.
    EXPECT_EQ(lib.controller("../anim/controllers/hero"), nullptr);
    EXPECT_TRUE(log.contains("clips/cut_short.json: not valid JSON")) << log.text();
    // The first and last places of the name are the same only if it occurs once in the whole log.
    // The report may therefore mention the name just once as well.
    EXPECT_EQ(log.text().find("cut_short"), log.text().rfind("cut_short")) << "once: " << log.text();
    EXPECT_TRUE(log.contains("skeletons/orphan.json: bone \"hand\"")) << log.text();
    EXPECT_TRUE(log.contains("clips/absent.json: cannot be opened")) << log.text();
    EXPECT_TRUE(log.contains("bad controllers name")) << log.text();
}

// A missing clip is milder than a transition to an unknown state, which refuses the whole
// controller: here the controller loads and the fault is only logged.
TEST(AnimLibrary, AControllerWhoseClipIsMissingLoadsWithThatStateStill) {
    eng::AnimLibrary lib(std::string(TR_TEST_DATA) + "/anim/broken");
    eng::LogCapture log;
    const eng::AnimController* c = lib.controller("lost_clip");
    ASSERT_NE(c, nullptr);
    // Whoever plays a state must therefore be ready for a null clip.
    EXPECT_EQ(c->layers[0].states[0].clip, nullptr);
    EXPECT_TRUE(log.contains("state \"Walk\" plays the clip \"no_such_clip\"")) << log.text();
}

TEST(AnimLibrary, ParsesEachFileOnce) {
    eng::AnimLibrary lib(std::string(TR_TEST_DATA) + "/anim");
    const eng::AnimController* c = lib.controller("hero");
    ASSERT_NE(c, nullptr);
    // The same address, not merely equal content, shows that the second request was answered from
    // what was already loaded.
    EXPECT_EQ(lib.controller("hero"), c);
    // The controller's states and direct requests share one clip object, so a clip used by several
    // controllers need not be parsed again.
    EXPECT_EQ(c->layers[0].states[1].clip, lib.clip("hero_run"));
    EXPECT_EQ(lib.clip("hero_run")->events.at(0).operation, "Step");
}

}  // namespace
