// The launch screen's way to the menu: the native start-up report, the network popup after 7 s
// with its start button, a failing start-up, and runs that start somewhere else.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/ServicesScene.h"

namespace {

// Times the way out of the launch scene by giving the desktop SDK a report with a set delay, none
// at all, or a crash. Each test builds a scene with that behaviour, advances game time around the
// seven-second limit, and reads the scene name together with the controller's report. The popup
// and the menu request are counted separately, so a test can tell a popup that was closed from one
// that never came.
game::SdkReport reportAt(double seconds) {
    game::SdkReport r;
    r.seconds = seconds;
    return r;
}

// Models an SDK that starts but never answers, which leaves the popup as the only way on.
game::SdkReport silent() {
    game::SdkReport r;
    r.never = true;
    return r;
}

struct ReportCase {
    const char* name;
    double reportSeconds;
    bool popupWhenMenuRequested;
};

class StartUpReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(StartUpReport, LeadsToTheMenuWithThePopupOnlyAfterSevenSeconds) {
    const ReportCase& c = GetParam();
    test::ServicesScene s({.sdk = reportAt(c.reportSeconds)});
    while (s.rt->sceneName() == "splpage" && s.rt->time().time() < 10.0) s.frames(1);
    EXPECT_EQ(s.rt->sceneName(), "Menu");
    // The report goes through the main loop: the menu comes within a frame or two of it.
    EXPECT_NEAR(s.rt->time().time(), c.reportSeconds, 3.0 / 60.0);
    eng::Json r = s.reportOf(":AdsControl");
    // Remembers the popup's state at the moment of the request, since the popup itself is closed
    // again once the menu shows.
    EXPECT_EQ(r["popupShownAtMenuRequest"], c.popupWhenMenuRequested);
    EXPECT_EQ(r["menuRequests"], 1);
    EXPECT_EQ(r["popupNetwork"], false) << "the popup belongs to the launch screen";
}

INSTANTIATE_TEST_SUITE_P(Times, StartUpReport,
                         ::testing::Values(ReportCase{"Before", 6.9, false}, ReportCase{"After", 7.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, WithoutAReportThePopupWaitsForTheStartButton) {
    test::ServicesScene s({.sdk = silent()});
    // Just short of seven seconds, to catch a popup that comes too early.
    s.until(6.95);
    EXPECT_EQ(s.reportOf(":AdsControl")["popupNetwork"], false);
    // Long after the popup is due, to show that no timeout leads on to the menu without the
    // player.
    s.until(30.0);
    EXPECT_EQ(s.rt->sceneName(), "splpage");
    EXPECT_EQ(s.reportOf(":AdsControl")["popupNetwork"], true);
    eng::Button* start = s.button("network_start");
    ASSERT_NE(start, nullptr);
    start->click();
    s.frames(1);
    EXPECT_EQ(s.rt->sceneName(), "Menu");
}

TEST(StartUp, AFailingStartUpGoesToTheMenuAtOnceWithItsCrashLine) {
    // Installed before the scene, because the SDK starts while the scene is being constructed.
    eng::LogCapture log;
    game::SdkReport crash;
    crash.crash = true;
    test::ServicesScene s({.sdk = crash});
    s.frames(2);
    EXPECT_EQ(s.rt->sceneName(), "Menu");
    EXPECT_TRUE(log.contains("Crash : java.lang.IllegalStateException: the native SDK failed to start")) << log.text();
    // Past the popup's time, to show that its timer has no effect after the menu and that no
    // second request follows.
    s.until(8.0);
    EXPECT_EQ(s.reportOf(":AdsControl")["popupNetwork"], false);
    EXPECT_EQ(s.reportOf(":AdsControl")["menuRequests"], 1);
}

TEST(StartUp, ARunThatStartsInALevelStaysThereWithoutThePopup) {
    for (const game::SdkReport& sdk : {reportAt(1.0), silent()}) {
        test::ServicesScene s({.firstScene = "Play 0", .sdk = sdk});
        // Nine seconds pass both the report at 1 s and the popup's limit.
        s.until(9.0);
        EXPECT_EQ(s.rt->sceneName(), "Play 0");
        EXPECT_EQ(s.reportOf(":AdsControl")["popupNetwork"], false);
        EXPECT_EQ(s.reportOf(":AdsControl")["menuRequests"], 0);
        // The report is still received and counted in a level; it just asks for no menu.
        EXPECT_EQ(s.reportOf(":AdsControl")["startUpReports"], sdk.never ? 0 : 1);
    }
}

TEST(StartUp, WithoutAMenuSceneTheLaunchScreenStaysAndSaysSo) {
    eng::LogCapture log;
    test::ServicesScene s({.withMenu = false, .sdk = reportAt(0.5)});
    s.until(1.0);
    EXPECT_EQ(s.rt->sceneName(), "splpage");
    // The menu is requested by build index and not by name, so the message gives the index.
    EXPECT_TRUE(log.contains("no scene with build index 1 (the menu)")) << log.text();
}

TEST(StartUp, KeepsTheScreenAwakeAtFiftyFramesASecond) {
    // No frame is run: both values must be in place once the services exist.
    test::ServicesScene s;
    EXPECT_EQ(s.rt->time().sleepTimeout(), -1);
    EXPECT_EQ(s.rt->time().targetFrameRate(), 50);
}

}  // namespace
