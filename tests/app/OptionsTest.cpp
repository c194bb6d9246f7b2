// The command line: every flag, both value forms, and the mistakes a user makes.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Hands a list of arguments to parseOptions and gives back its result, which the tests read in
// three parts: the action, the options and the message. Options count only when the action is Run,
// so the first test checks that before it looks at them. The list begins with the first flag,
// without the program's name, and an empty list yields the defaults. No window or file is needed.
app::ParseResult parse(std::vector<std::string> args) { return app::parseOptions(args); }

TEST(OptionsTest, ReadsEveryFlag) {
    // The value comes after a space or after an equals sign, and both forms are mixed here.
    // --report stands right before --screenshot, so a flag that wrongly took the next argument as
    // its value would lose out.png.
    auto r = parse({"--headless", "--frames", "120", "--scene", "sandbox", "--input=run.txt", "--report",
                    "--screenshot", "out.png", "--data-dir", "/tmp/d"});
    ASSERT_EQ(r.action, app::Action::Run) << r.message;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.report);
    EXPECT_FALSE(r.options.fullscreen);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.scene, "sandbox");
    EXPECT_EQ(r.options.inputFile, "run.txt");
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(parse({"--level-file=levels/x.tmj"}).options.levelFile, "levels/x.tmj");
    EXPECT_EQ(parse({"--fps", "144"}).options.fps, 144);
    EXPECT_EQ(parse({"--record=mine.txt"}).options.recordFile, "mine.txt");

    auto window = parse({"--fullscreen"});
    EXPECT_EQ(window.action, app::Action::Run);
    EXPECT_TRUE(window.options.fullscreen);
    EXPECT_EQ(window.options.frames, -1) << "a window runs until it is closed";
    // --headless alone changes the frame count from -1 to a finite default.
    EXPECT_EQ(parse({"--headless"}).options.frames, app::Options::kDefaultHeadlessFrames);

    EXPECT_EQ(parse({}).options.safeArea, eng::Insets{}) << "a desktop window has no notch";
    EXPECT_EQ(parse({"--safe-area", "phone"}).options.safeArea, eng::ScreenInsets::kNotchedPhone);
    // 44.5 has an exact float value, so the insets can be compared for equality.
    EXPECT_EQ(parse({"--safe-area=88,0,44.5,24"}).options.safeArea, (eng::Insets{88, 0, 44.5f, 24}));
    EXPECT_EQ(parse({"--clock", "2026-03-05T23:59:00Z"}).options.clock, "2026-03-05T23:59:00Z");
}

TEST(OptionsTest, HelpAndVersionWinWhereverTheyStand) {
    EXPECT_EQ(parse({"--help"}).action, app::Action::Help);
    // --version comes after a complete --scene pair and still decides the action.
    EXPECT_EQ(parse({"--scene", "x", "--version"}).action, app::Action::Version);
    EXPECT_EQ(parse({"-h"}).action, app::Action::Help);
    EXPECT_NE(app::helpText().find("--screenshot FILE"), std::string::npos);
    EXPECT_EQ(app::versionText(), std::string("tumbleroot ") + TR_VERSION + "\n");
}

TEST(OptionsTest, MistakesAreErrorsThatSayWhat) {
    // mentions is a piece of the message, not all of it. Several cases look valid at first: nan
    // fails each ordinary comparison with a limit, 30 February has the right shape but no such day
    // exists, and 12abc starts with a good number.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"scene"}, "unknown option \"scene\""},
        {{"--scene"}, "--scene needs"},
        {{"--level-file"}, "--level-file needs"},
        {{"--scene="}, "--scene needs"},
        {{"--frames", "ten"}, "--frames needs"},
        {{"--frames", "0"}, "--frames needs"},
        {{"--frames", "-5"}, "--frames needs"},
        {{"--frames", "12abc"}, "--frames needs"},
        {{"--frames", "99999999999999"}, "--frames needs"},
        {{"--headless=yes"}, "takes no value"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
        {{"--input"}, "--input needs"},
        {{"--safe-area"}, "--safe-area needs"},
        {{"--safe-area", "tablet"}, "four numbers"},
        {{"--safe-area", "10,10,10"}, "needs four insets"},
        {{"--safe-area", "10,,10,10"}, "four numbers"},
        {{"--safe-area", "-1,0,0,0"}, "from 0 to a third"},
        {{"--safe-area", "0,300,0,0"}, "from 0 to a third"},
        {{"--safe-area", "nan,0,0,0"}, "from 0 to a third"},
        {{"--clock"}, "--clock needs a UTC moment"},
        {{"--clock", "2026-03-05 23:59:00"}, "--clock needs a UTC moment"},
        {{"--clock=2026-02-30T10:00:00Z"}, "--clock needs a UTC moment"},
        {{"--record"}, "--record needs"},
        {{"--fps", "0"}, "--fps needs"},
        {{"--fps", "fast"}, "--fps needs"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        // The failure text reads args[0], so a case needs at least one argument.
        EXPECT_EQ(r.action, app::Action::Error) << c.args[0];
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    }
}

}  // namespace
