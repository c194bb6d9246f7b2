// The input-script format: presses and releases by frame, comments, and errors that name the
// file and the line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace {

using Target = app::ScriptEvent::Target;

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
    std::vector<app::ScriptEvent> expected{
        {10, true, Target::Key, "right"}, {10, true, Target::Button, "fire"},
        {120, true, Target::Button, "jump"}, {130, false, Target::Button, "jump"},
        {200, false, Target::Key, "right"}};
    EXPECT_EQ(s.events(), expected);
}

TEST(InputScriptTest, AMalformedLineNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"10 press jump\nten press jump\n", "run.txt:2: \"ten\" is not a frame number"},
        {"0 press jump\n", "run.txt:1: \"0\" is not a frame number"},
        {"5 hold jump\n", "run.txt:1: expected press or release"},
        {"5 press dash\n", "run.txt:1: unknown button \"dash\""},
        {"5 press key:f1\n", "run.txt:1: unknown key \"key:f1\""},
        {"# ok\n5 press\n", "run.txt:2: expected \"FRAME press|release NAME\""},
        {"5 press jump now\n", "run.txt:1: expected"},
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
