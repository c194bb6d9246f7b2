// A scripted release is a lifted finger: it clicks the button it held, so scripts can close
// popups; a release of a button the script never pressed clicks nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ScriptClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

// beforeFrame is called by hand and the runtime plays no frame of its own, so whatever the
// counters show comes from the script lines alone.
TEST(ScriptPlayerTest, AScriptedReleaseClicksTheButtonItHeld) {
    eng::Runtime rt("");
    auto* canvas = rt.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    auto* ok = rt.createObject("Ok", &canvas->transform())->addComponent<eng::Button>();
    ok->inputName = "ok";
    int clicks = 0, presses = 0;
    ok->onClick.addListener([&] { ++clicks; });
    ok->onPress.addListener([&] { ++presses; });

    // The stray release in frame 2 comes before any press, so a player that clicked on every
    // release would already fail there.
    std::istringstream in("2 release ok\n3 press ok\n5 release ok\n");
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::parse(in, "ok.txt", script, error)) << error;
    app::ScriptPlayer player(std::move(script));
    for (int frame = 1; frame <= 6; ++frame) {
        player.beforeFrame(rt, frame);
        // Checked after every frame: a click on the press would show in frame 3, and a second
        // click after the release in frame 6.
        EXPECT_EQ(clicks, frame >= 5 ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(ok->held(), frame >= 3 && frame < 5) << "frame " << frame;
    }
    EXPECT_EQ(presses, 1);
}

struct PauseProbe : eng::Component {
    // Keeps every call in order, so a repeated pause would show as an extra entry.
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(ScriptPlayerTest, ScriptLinesPauseResumeAndMoveTheClock) {
    eng::Runtime rt("");
    // One minute before midnight, so the +2h step lands on the next day, at 01:59.
    const auto start = *eng::parseUtcMoment("2026-03-05T23:59:00Z");
    auto* clock = rt.add<eng::Clock>(std::make_unique<eng::ScriptClock>(rt.time(), start));
    auto* probe = rt.createObject("Menu")->addComponent<PauseProbe>();
    std::istringstream in("2 pause\n2 pause\n2 clock +2h\n3 resume\n4 clock 2026-03-06T00:01:00Z\n");
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::parse(in, "app.txt", script, error)) << error;
    app::ScriptPlayer player(std::move(script));
    // All three lines of frame 2 are played by this one call, in the order they are written.
    player.beforeFrame(rt, 2);
    EXPECT_EQ(probe->heard, std::vector<bool>{true});  // a second pause tells nothing new
    EXPECT_EQ(clock->now(), start + std::chrono::hours{2});
    player.beforeFrame(rt, 3);
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
    player.beforeFrame(rt, 4);
    // A full moment sets the clock outright, here back from 01:59 to 00:01, where a signed step
    // adds to the time it shows.
    EXPECT_EQ(clock->now(), *eng::parseUtcMoment("2026-03-06T00:01:00Z"));
}

}  // namespace
