// The menu's rewards in the real program, headless, on a saved game and with the clock fixed:
// the daily ladder across dates, the coin gift and its countdown, and the rating prompts. Each
// run is one creation of the menu, as a player opening the game would make it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Frames a headless rewarded video takes to end by itself (half a second), with a margin.
constexpr int kVideoFrames = 40;
/// Frames the balance and the bonus figure take to count (one second), with a margin.
constexpr int kCountFrames = 70;
// The report files a component under its object's path, a colon and the component's name; the Day
// tiles below follow the same pattern.
const std::string kMenu = "Canvas:MenuControl";

// Returns two script lines, so tap(10, "gift") presses at frame 10 and releases at 11. The closing
// newline lets taps be joined with a plus.
std::string tap(int frame, const std::string& button) {
    return std::to_string(frame) + " press " + button + "\n" + std::to_string(frame + 1) + " release " + button + "\n";
}

// The program runs as a separate process, so a test's runs share state only through the data
// folder. Seeding comes before a run and key reads come after it, when the program has exited.
class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests run in parallel out of each other's
        // folders; whatever an earlier process with the same id left there is removed first.
        dir = fs::temp_directory_path() / ("tr_rewards_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Writes keys into the saved game before a run, as earlier runs would have left them.
    void seed(const std::function<void(eng::PreferencesStore&)>& write) {
        auto store = eng::PreferencesStore::open((dir / "data").string());
        // A failing ASSERT leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(store && store->persistent());
        write(*store);
        ASSERT_TRUE(store->commit());
    }
    // Opens the store anew for each read, so the value is the one in the folder after the latest
    // run.
    std::int32_t intKey(const std::string& key) { return eng::PreferencesStore::open((dir / "data").string())->getInt(key); }
    std::string textKey(const std::string& key) {
        return eng::PreferencesStore::open((dir / "data").string())->getString(key);
    }

    /// One headless run of `scene` at the UTC moment `clock` with the taps of `script`.
    Json run(const std::string& clock, int frames, const std::string& script = "", const std::string& extra = "",
             const std::string& scene = "Menu") {
        // The counter lives as long as the test process, which gives each run in a test its own
        // script file.
        static int n = 0;
        fs::path input = dir / ("script" + std::to_string(++n) + ".txt");
        std::ofstream(input) << script;
        fs::path out = dir / "stdout", err = dir / "stderr";
        // The scene is quoted because names such as Play 2 contain a space. The other arguments
        // are not, so paths and the clock must be free of spaces.
        std::string cmd = std::string("SDL_VIDEODRIVER= ") + TR_PROGRAM + " --headless --report --scene \"" + scene +
                          "\" --data-dir " + (dir / "data").string() + " --clock " + clock + " --frames " +
                          std::to_string(frames) + " --input " + input.string() + " " + extra + " >" + out.string() +
                          " 2>" + err.string();
        // Blocks until the program ends, so both output files are complete when read below. The
        // result is a wait status, which has to be unpacked before it can be compared with 0.
        int raw = std::system(cmd.c_str());
        std::ifstream o(out), e(err);
        std::stringstream os, es;
        os << o.rdbuf();
        es << e.rdbuf();
        log = es.str();
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
        // With exceptions turned off, broken JSON comes back as a discarded value, and the next
        // check prints the raw output.
        Json report = Json::parse(os.str(), nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << os.str();
        return report;
    }
    // A report without the menu gives an empty object; asking one of its fields for a bool then
    // throws, which fails the test.
    static Json menu(const Json& r) { return r["components"].value(kMenu, Json::object()); }
    // Draws the seven days as one letter each: c collected, T today, a dot for the rest and a
    // question mark for a tile missing from the report. "cT....." means day 1 is collected and day
    // 2 is today's.
    static std::string tiles(const Json& r) {
        std::string out;
        for (int d = 1; d <= 7; ++d) {
            Json t = r["components"].value("Canvas/Daily/Plate/Tiles/Day" + std::to_string(d) + ":Daily_Item", Json());
            const std::string sprite = t.is_null() ? "" : t["sprite"].get<std::string>();
            // The length check comes first because size() - 6 would wrap around on a shorter name.
            const bool today = sprite.size() > 6 && sprite.compare(sprite.size() - 6, 6, "_today") == 0;
            // Collected is tested before today, so a collected tile reads c whatever its sprite.
            out += t.is_null() ? '?' : t["collected"].get<bool>() ? 'c' : today ? 'T' : '.';
        }
        return out;
    }

    // Holds the scripts, the captured output and the saved game in data.
    fs::path dir;
    // The error output of the latest run only; check it before starting another.
    std::string log;
};

// ---------------------------------------------------------------- the daily ladder

TEST_F(RewardsTest, FirstStartPaysFiftyClosesAndTheSameDateShowsNoPopup) {
    Json first = run("2026-03-05T10:00:00Z", 5);
    EXPECT_TRUE(menu(first)["dailyShown"].get<bool>());
    EXPECT_EQ(tiles(first), "T......");
    EXPECT_EQ(menu(first)["daily"]["bonus"], "50");

    // The tap at frame 10 is followed by 70 frames, enough for the shown balance to finish
    // counting up to 50.
    Json collected = run("2026-03-05T10:00:00Z", 10 + kCountFrames, tap(10, "daily_collect"));
    EXPECT_FALSE(menu(collected)["dailyShown"].get<bool>());
    EXPECT_EQ(menu(collected)["txtCoin"], "50");
    EXPECT_EQ(intKey("coin"), 50);
    EXPECT_EQ(intKey("Count_Day"), 2);

    // Twelve and a half hours later but still the same date: the date decides, not the time
    // passed.
    Json later = run("2026-03-05T22:30:00Z", 5);
    EXPECT_FALSE(menu(later)["dailyShown"].get<bool>());
    EXPECT_EQ(intKey("coin"), 50);
}

TEST_F(RewardsTest, AVideoThenCollectOnDayFourPaysAThousand) {
    // DateLogin is day, month and year without padding: 432026 is 4 March 2026, the day before
    // this run.
    seed([](eng::PreferencesStore& s) {
        s.setInt("Count_Day", 4);
        s.setInt("coin", 7);
        s.setString("DateLogin", "432026");
    });
    // 10 + 40 + 70 = 120: the collect tap waits for the video to end and the bonus figure to
    // finish counting.
    const int collect = 10 + kVideoFrames + kCountFrames;
    Json r = run("2026-03-05T10:00:00Z", collect + kCountFrames,
                 tap(10, "daily_x2") + tap(collect, "daily_collect2"), "--video ready");
    // The 7 already held plus twice day four's 500.
    EXPECT_EQ(intKey("coin"), 1007);
    EXPECT_EQ(intKey("Count_Day"), 5);
    EXPECT_EQ(intKey("DLRewad"), 1);
    EXPECT_FALSE(menu(r)["dailyShown"].get<bool>());
    EXPECT_EQ(menu(r)["txtCoin"], "1007");
    // The figure counted today's 500 up to the 1000 that was paid.
    EXPECT_EQ(menu(r)["daily"]["bonus"], "1000");
}

TEST_F(RewardsTest, ABalanceAtTheLimitStaysThereAndAResumeDoesNotFreezeItsCount) {
    // Day six pays 2000, which would bring the balance to 2147485000, past the largest 32-bit
    // signed value. The stored coin stops at 2147483647.
    seed([](eng::PreferencesStore& s) {
        s.setInt("Count_Day", 6);
        s.setInt("coin", 2147483000);
    });
    // The resume lands while the balance counts up; the count still ends on the stored figure.
    Json r = run("2026-03-05T10:00:00Z", 10 + kCountFrames, tap(10, "daily_collect") + "25 pause\n30 resume\n");
    EXPECT_EQ(intKey("coin"), 2147483647);
    EXPECT_EQ(menu(r)["txtCoin"], "2147483647");
    EXPECT_FALSE(menu(r)["counting"].get<bool>());
}

TEST_F(RewardsTest, DaySixReachesSevenAndLaterDatesOfferOnlyTheOutfitOnce) {
    seed([](eng::PreferencesStore& s) { s.setInt("Count_Day", 6); });
    run("2026-03-05T10:00:00Z", 10 + kCountFrames, tap(10, "daily_collect"));
    EXPECT_EQ(intKey("Count_Day"), 7);
    EXPECT_EQ(intKey("coin"), 2000);

    Json day7 = run("2026-03-06T10:00:00Z", 20, tap(10, "daily_collect"));
    // The object is copied out of the report, so it stays usable after the temporary that menu
    // returns is gone.
    const Json daily = menu(day7)["daily"];
    EXPECT_TRUE(menu(day7)["dailyShown"].get<bool>());  // the outfit pays nothing; the popup stays
    EXPECT_EQ(tiles(day7), "ccccccT");
    EXPECT_FALSE(daily["x2Shown"].get<bool>());
    EXPECT_FALSE(daily["collectActiveShown"].get<bool>());
    EXPECT_EQ(intKey("coin"), 2000);
    EXPECT_EQ(intKey("Count_Day"), 7);
    // Compared as text, so key order and spacing count as well as the four flags.
    EXPECT_EQ(textKey("data_store"), "{\"player\":[true,true,true,true]}");

    // Nothing is left to collect: the popup does not come back at every opening of the day.
    EXPECT_FALSE(menu(run("2026-03-06T18:00:00Z", 5))["dailyShown"].get<bool>());
    // A new date opens the popup again although Count_Day stays at 7.
    EXPECT_TRUE(menu(run("2026-03-09T08:00:00Z", 5))["dailyShown"].get<bool>());
}

TEST_F(RewardsTest, ARewardCollectedAtMidnightIsFollowedByANewOneAMinuteLater) {
    // The 80 frames last under two seconds, so the run ends before midnight and the reward belongs
    // to 5 March.
    Json before = run("2026-03-05T23:59:00Z", 10 + kCountFrames, tap(10, "daily_collect"));
    EXPECT_FALSE(menu(before)["dailyShown"].get<bool>());
    // Two minutes after the first run began, but on a new date, so day two's 100 is on offer.
    Json after = run("2026-03-06T00:01:00Z", 5);
    EXPECT_TRUE(menu(after)["dailyShown"].get<bool>());
    EXPECT_EQ(tiles(after), "cT.....");
    EXPECT_EQ(menu(after)["daily"]["bonus"], "100");
}

TEST_F(RewardsTest, ClosingAfterTheVideoLosesTheDoubling) {
    // The video ends by frame 50, when the popup is closed without a collect tap; the run ends at
    // 60.
    Json watched = run("2026-03-05T10:00:00Z", 10 + kVideoFrames + 10,
                       tap(10, "daily_x2") + tap(10 + kVideoFrames, "daily_close"), "--video ready");
    EXPECT_FALSE(menu(watched)["dailyShown"].get<bool>());
    EXPECT_EQ(intKey("coin"), 0);
    // An hour later on the same date the popup returns with the video offer unused, and Count_Day
    // is still 1.
    Json again = run("2026-03-05T11:00:00Z", 5);
    const Json daily = menu(again)["daily"];
    EXPECT_TRUE(menu(again)["dailyShown"].get<bool>());
    EXPECT_TRUE(daily["collectInviShown"].get<bool>());
    EXPECT_TRUE(daily["x2Shown"].get<bool>());
    EXPECT_FALSE(daily["collectActiveShown"].get<bool>());
    EXPECT_EQ(intKey("Count_Day"), 1);
}

TEST_F(RewardsTest, NoVideoForTheDoublingSaysSoAndChangesNothing) {
    Json r = run("2026-03-05T10:00:00Z", 20, tap(10, "daily_x2"), "--video none");
    EXPECT_TRUE(menu(r)["notadsShown"].get<bool>());
    // The doubling stays on offer after the failed request.
    EXPECT_TRUE(menu(r)["daily"]["x2Shown"].get<bool>());
    EXPECT_EQ(intKey("coin"), 0);
}

// ---------------------------------------------------------------- the coin gift

TEST_F(RewardsTest, TakingTheGiftRestsSixHoursAndPaysTwoHundredOnce) {
    const int tapped = 10;
    // A first start opens the daily popup, so it is closed before the gift is tapped at 10. The
    // second gift tap comes at 55, after the video.
    Json r = run("2026-03-05T10:00:00Z", tapped + kVideoFrames + 20,
                 tap(2, "daily_close") + tap(tapped, "gift") + tap(tapped + kVideoFrames + 5, "gift"));
    // The key stores when the rest ends, not when the gift was taken: 10:00 plus six hours,
    // written month first.
    EXPECT_EQ(textKey("gift"), "03/05/2026 16:00:00");
    EXPECT_EQ(intKey("coin"), 200);
    EXPECT_TRUE(menu(r)["gift"]["countdownShown"].get<bool>());
    EXPECT_EQ(menu(r)["gift"]["text"], "06:00:00");  // less than a second after the video
    EXPECT_TRUE(menu(r)["combackShown"].get<bool>());  // the second tap
}

TEST_F(RewardsTest, TheCountdownIsRebuiltFromTheClockAtCreationAndOnResume) {
    // DLRewad 1 with today's DateLogin is the state a collected daily reward leaves, so these
    // scripts need no tap to close the popup.
    seed([](eng::PreferencesStore& s) {
        s.setString("gift", "03/05/2026 16:00:00");
        s.setInt("DLRewad", 1);
        s.setString("DateLogin", "532026");
    });
    // Two hours after the gift was taken at 10:00.
    Json opened = run("2026-03-05T12:00:00Z", 2);
    const std::string text = menu(opened)["gift"]["text"].get<std::string>();
    EXPECT_TRUE(text == "04:00:00" || text == "03:59:59") << text;  // a frame has run
    // Away from the game for three hours: the resume sets the countdown right.
    Json resumed = run("2026-03-05T12:00:00Z", 12, "5 pause\n5 clock +3h\n10 resume\n");
    // At 15:00 one hour remains, less the few frames run. Only hours and minutes are compared, so
    // the seconds may vary.
    EXPECT_EQ(menu(resumed)["gift"]["text"].get<std::string>().substr(0, 5), "00:59");
    // Back after the rest: the gift is there again.
    Json done = run("2026-03-05T12:00:00Z", 12, "5 pause\n5 clock +4h\n10 resume\n");
    EXPECT_FALSE(menu(done)["gift"]["countdownShown"].get<bool>());
    EXPECT_EQ(menu(done)["gift"]["text"], "200");
}

TEST_F(RewardsTest, TenAndAHalfSecondsLeftStepDownAndHideAfterTheEleventhStep) {
    seed([](eng::PreferencesStore& s) {
        s.setString("gift", "03/05/2026 10:00:11");
        s.setInt("DLRewad", 1);
        s.setString("DateLogin", "532026");
    });
    // From 10:00:00.5 to 10:00:11 is 10.5 seconds, shown as 00:00:10 because the fraction is
    // dropped.
    const char* clock = "2026-03-05T10:00:00.5Z";
    struct Case {
        int frames;
        bool shown;
        // Steps are 60 frames apart: 00:00:10 at frame 2, 00:00:09 at 62 and 00:00:00 at 602,
        // still shown. The eleventh step, by 662, hides the countdown, so there is no text to
        // compare.
        const char* text;
    } cases[] = {{2, true, "00:00:10"}, {62, true, "00:00:09"}, {602, true, "00:00:00"}, {662, false, nullptr}};
    for (const auto& c : cases) {
        // Each case is a new process, so its frames count from the start and do not add up.
        Json g = menu(run(clock, c.frames))["gift"];
        EXPECT_EQ(g["countdownShown"].get<bool>(), c.shown) << c.frames;
        if (c.text) {
            EXPECT_EQ(g["text"], c.text) << c.frames;
        }
    }
}

TEST_F(RewardsTest, AGiftFarAheadOfTheClockRestsSixHoursAtMost) {
    seed([](eng::PreferencesStore& s) {
        // The stored moment is 96 hours ahead of the run's clock, yet the countdown shows six.
        s.setString("gift", "03/09/2026 10:00:00");  // taken, then the clock was set back days
        s.setInt("DLRewad", 1);
        s.setString("DateLogin", "532026");
    });
    EXPECT_EQ(menu(run("2026-03-05T10:00:00Z", 2))["gift"]["text"], "06:00:00");
}

TEST_F(RewardsTest, AGiftVideoThatNeverEndsPaysNothingAndStoresNoRest) {
    seed([](eng::PreferencesStore& s) { s.setString("gift", "03/05/2026 09:00:00"); });  // rested already
    // The pause and resume fall while the video plays and must not end it.
    Json r = run("2026-03-05T10:00:00Z", 30, tap(2, "daily_close") + tap(6, "gift") + "15 pause\n20 resume\n",
                 "--video never");
    EXPECT_TRUE(menu(r)["gift"]["videoPlaying"].get<bool>());
    EXPECT_FALSE(menu(r)["gift"]["countdownShown"].get<bool>());
    EXPECT_EQ(intKey("coin"), 0);
    // The seeded moment is still there; a paid gift would have moved it to 16:00:00.
    EXPECT_EQ(textKey("gift"), "03/05/2026 09:00:00");
}

TEST_F(RewardsTest, NoVideoForTheGiftSaysSoAndChangesNothing) {
    Json r = run("2026-03-05T10:00:00Z", 20, tap(2, "daily_close") + tap(10, "gift"), "--video none");
    EXPECT_TRUE(menu(r)["notadsShown"].get<bool>());
    EXPECT_EQ(textKey("gift"), "");
    EXPECT_EQ(intKey("coin"), 0);
    EXPECT_FALSE(menu(r)["gift"]["countdownShown"].get<bool>());
}

// ---------------------------------------------------------------- the rating prompts

TEST_F(RewardsTest, MenuPanelClosesASecondAfterAStarAndFourStarsOpenTheStorePage) {
    const std::string open = tap(2, "daily_close") + tap(6, "rate");
    // The star at frame 10 closes the panel about 60 frames later, near 70, so the run of 80 sees
    // it shut. The pause at 40 falls inside that wait.
    Json three = run("2026-03-05T10:00:00Z", 80, open + tap(10, "rate3") + "40 pause\n45 resume\n");
    EXPECT_FALSE(menu(three)["rateShown"].get<bool>());  // a resume does not keep it open
    EXPECT_EQ(intKey("rate"), 0);
    EXPECT_EQ(log.find("not opening"), std::string::npos) << log;

    // Ends at frame 40, before the second is over, so the panel is still up and its stars can be
    // read.
    Json waiting = run("2026-03-05T10:00:00Z", 40, open + tap(10, "rate4") + tap(14, "rate4"));
    EXPECT_TRUE(menu(waiting)["rateShown"].get<bool>());
    EXPECT_EQ(menu(waiting)["rate"]["stars"], 4);
    EXPECT_EQ(intKey("rate"), 1);
    // The store page, once for the panel however often four stars are tapped.
    const std::string page = "not opening https://play.google.com/store/apps/details?id=org.tumbleroot.game";
    ASSERT_NE(log.find(page), std::string::npos) << log;
    // Searches again from one character past the first match; a second match would mean the page
    // was requested twice.
    EXPECT_EQ(log.find(page, log.find(page) + 1), std::string::npos) << log;
}

TEST_F(RewardsTest, WinningTheThirdLevelAsksForARatingOnceAndNeverAgain) {
    std::ifstream in(std::string(TR_REPLAYS) + "/level2.txt");
    std::stringstream replay;
    replay << in.rdbuf();
    const std::string script = replay.str();
    const std::string marker = "# frames ";
    // The replay notes its own length after the marker, and stoi stops at the first character that
    // is not a digit.
    const int frames = std::stoi(script.substr(script.find(marker) + marker.size()));
    // Both keys are written again before each run, so the second starts from the same level
    // progress and differs in what the first left behind, such as rate.
    auto playLevel2 = [&] {
        seed([](eng::PreferencesStore& s) {
            s.setInt("selectlevel", 2);
            s.setInt("unlocklevel", 2);
        });
        // Ten frames beyond the replay leave time for what follows the win.
        return run("2026-03-05T10:00:00Z", frames + 10, script, "", "Play 2");
    };
    Json first = playLevel2();
    ASSERT_TRUE(first["components"]["Level:LevelInfo"]["won"].get<bool>()) << first.dump();
    EXPECT_TRUE(first["components"].contains("Hud/Rate:RateControl"));
    EXPECT_EQ(intKey("rate"), 1);
    Json again = playLevel2();
    // The level must be won again, or the missing prompt below would prove nothing.
    ASSERT_TRUE(again["components"]["Level:LevelInfo"]["won"].get<bool>());
    EXPECT_FALSE(again["components"].contains("Hud/Rate:RateControl"));
}

}  // namespace
