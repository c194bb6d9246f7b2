// The input-script format: presses and releases by frame, comments, and errors that name the
// file and the line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace {

using Target = app::ScriptEvent::Target;

// Feeds script text to InputScript::parse through string streams and checks either the resulting
// events or the error. The file name passed beside the stream is just a label for messages, so no
// file is needed until the last test tries load() on a path. A successful parse yields events
// sorted by frame, whatever order the lines came in.
TEST(InputScriptTest, ReadsPressesAndReleasesInFrameOrder) {
    std::istringstream in(
        "# run right, jump, let go\n"
        "\n"
        "10 press key:right\n"
        "120 press jump   # take off\n"
        "  130   release jump\n"
        "10 press fire\n"
        "200 release key:right\n");
    app::InputScript s;
    std::string error;
    ASSERT_TRUE(app::InputScript::parse(in, "run.txt", s, error)) << error;
    // The fire line stands after frame 130 in the text but sorts to frame 10, behind key:right,
    // which was written earlier. The "key:" prefix selects Target::Key and is dropped from the
    // name; a bare name is a button.
    std::vector<app::ScriptEvent> expected{
        {10, true, Target::Key, "right"}, {10, true, Target::Button, "fire"},
        {120, true, Target::Button, "jump"}, {130, false, Target::Button, "jump"},
        {200, false, Target::Key, "right"}};
    EXPECT_EQ(s.events(), expected);
}

TEST(InputScriptTest, ReadsClockMovesAndPausesAmongThePresses) {
    std::istringstream in(
        "300 resume\n"
        "10 press collect_x2\n"
        "200 clock +2h\n"
        "200 pause\n"
        "250 clock 2026-03-06T00:01:00Z\n");
    app::InputScript s;
    std::string error;
    ASSERT_TRUE(app::InputScript::parse(in, "menu.txt", s, error)) << error;
    // Fatal on a wrong count, because the checks below index up to e[4].
    ASSERT_EQ(s.events().size(), 5u);
    const auto& e = s.events();
    EXPECT_EQ(e[0].target, Target::Button);
    EXPECT_EQ(e[0].name, "collect_x2");
    EXPECT_EQ(e[1].target, Target::Clock);
    // A signed step such as +2h lands in clockStep and leaves clockSet empty; an absolute UTC
    // moment fills clockSet instead.
    EXPECT_EQ(e[1].clockStep, std::chrono::hours{2});
    EXPECT_FALSE(e[1].clockSet);
    EXPECT_EQ(e[2].target, Target::App);
    EXPECT_EQ(e[2].name, "pause");
    EXPECT_EQ(e[3].clockSet, eng::parseUtcMoment("2026-03-06T00:01:00Z"));
    // Written first in the text, resume ends up last because of its frame. The two events of frame
    // 200 keep their written order, clock before pause.
    EXPECT_EQ(e[4].frame, 300);
    EXPECT_EQ(e[4].name, "resume");
    EXPECT_TRUE(s.movesClock());
}

TEST(InputScriptTest, AMalformedLineNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"10 press jump\nten press jump\n", "run.txt:2: \"ten\" is not a frame number"},
        {"0 press jump\n", "run.txt:1: \"0\" is not a frame number"},
        {"5 hold jump\n", "run.txt:1: expected press or release"},
        {"5 press da$h\n", "run.txt:1: \"da$h\" is not a button's input name"},
        {"5 press key:f1\n", "run.txt:1: unknown key \"key:f1\""},
        {"5 press pad:trigger\n", "run.txt:1: unknown pad control \"pad:trigger\""},
        {"# ok\n5 press\n", "run.txt:2: expected \"FRAME press|release NAME\""},
        {"5 press jump now\n", "run.txt:1: expected"},
        {"5 clock 2h\n", "run.txt:1: \"2h\" is neither a step"},
        {"5 clock +2d\n", "run.txt:1: \"+2d\" is neither a step"},
        {"5 clock\n", "run.txt:1: expected"},
        {"5 pause now\n", "run.txt:1: expected press or release"},
        {"5 sleep\n", "run.txt:1: expected"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        app::InputScript s;
        std::string error;
        EXPECT_FALSE(app::InputScript::parse(in, "run.txt", s, error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    app::InputScript s;
    std::string error;
    EXPECT_FALSE(app::InputScript::load("/no/such/script.txt", s, error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

}  // namespace
