// The services in the real program, headless: the launch screen's way on (a start-up report
// before and after the 7 s network check, none at all, a failing start-up), rewarded videos of
// every outcome from a screen that offers one, and a whole run's log, which must never show a
// service setting's value.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the program was ended by a signal instead of exiting, so a check for 0 fails
    // then too.
    int status = -1;
    nlohmann::json report;
    std::string err;
};

using test::slurp;

class ServicesProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("tr_services_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A headless run, or with `window` a real window under a virtual display.
    RunResult run(const std::string& args, const std::string& script = "", bool window = false) {
        std::string input;
        if (!script.empty()) {
            // The stream is a temporary that closes at the end of this statement, so the script is
            // complete on disk before the program starts.
            std::ofstream(dir / "script.txt") << script;
            input = " --input " + (dir / "script.txt").string();
        }
        fs::path out = dir / "stdout", err = dir / "stderr";
        // Options already set are kept and detect_leaks=0 goes last, where it overrides an earlier
        // setting of the same option: "a=1" becomes "a=1:detect_leaks=0", and with nothing set it
        // stands alone.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string wrapper = window ? "ASAN_OPTIONS='" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                                           "detect_leaks=0' SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy "
                                           "xvfb-run -a -s '-screen 0 1280x720x24' "
                                     : "";
        // The report and the log go to separate files, since the whole of stdout is parsed as one
        // JSON text and a log line in it would spoil the report.
        std::string cmd = wrapper + TR_PROGRAM + (window ? " --report " : " --headless --report ") + args + input +
                          " >" + out.string() + " 2>" + err.string();
        int raw = std::system(cmd.c_str());
        RunResult r;
        // std::system returns a wait status, not the exit code, so it has to be unpacked first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = slurp(err);
        // The last argument turns exceptions off: output that is not JSON gives a discarded value,
        // and the test can still fail on the status and print stderr.
        r.report = nlohmann::json::parse(slurp(out), nullptr, false);
        return r;
    }
    // The report is const here, so looking up a key does not create it: "components" and the
    // component must both be present. The tests therefore assert the exit status before they call
    // this.
    static nlohmann::json ads(const RunResult& r) { return r.report["components"]["Services:AdsControl"]; }
    static nlohmann::json screen(const RunResult& r) {
        return r.report["components"]["Canvas:ServicesTestControl"];
    }
    fs::path dir;
};

TEST_F(ServicesProgram, AStartUpReportLeadsOnAndThePopupShowsOnlyAfterSevenSeconds) {
    // One report on either side of the 7 s check. The frame count is the same for both and has to
    // reach past the later one, or no menu request would be counted.
    struct Case {
        const char* report;
        bool popupAtRequest;
    } cases[] = {{"6.9", false}, {"7.1", true}};
    for (const Case& c : cases) {
        RunResult r = run(std::string("--frames 460 --sdk-report ") + c.report);
        ASSERT_EQ(r.status, 0) << r.err;
        // Exactly one request, also in the late case, where the popup is already up when the
        // report arrives.
        EXPECT_EQ(ads(r)["menuRequests"], 1) << c.report << r.report;
        EXPECT_EQ(ads(r)["popupShownAtMenuRequest"], c.popupAtRequest) << c.report;
        EXPECT_EQ(ads(r)["startUpReports"], 1);
    }
}

TEST_F(ServicesProgram, WithoutAReportThePopupStaysUntilItsStartButton) {
    RunResult waiting = run("--frames 600 --sdk-report never");
    ASSERT_EQ(waiting.status, 0) << waiting.err;
    EXPECT_EQ(waiting.report["scene"], "splpage");
    EXPECT_EQ(ads(waiting)["popupNetwork"], true);
    EXPECT_EQ(ads(waiting)["menuRequests"], 0);

    // The button is pressed late in the run, once the popup is up, and the frames left after the
    // release give the request time to be counted.
    RunResult pressed = run("--frames 480 --sdk-report never", "470 press network_start\n471 release network_start\n");
    ASSERT_EQ(pressed.status, 0) << pressed.err;
    EXPECT_EQ(ads(pressed)["menuRequests"], 1);
    EXPECT_EQ(ads(pressed)["popupShownAtMenuRequest"], true);
}

TEST_F(ServicesProgram, AFailingStartUpGoesOnAtOnceWithItsCrashLine) {
    // Three frames are far too few for the 7 s check, so the menu request can only come from the
    // failure itself. The exit status is still 0: the failure is logged and the program goes on.
    RunResult r = run("--frames 3 --sdk-report crash");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Crash : java.lang.IllegalStateException"), std::string::npos) << r.err;
    EXPECT_EQ(ads(r)["menuRequests"], 1);
}

TEST_F(ServicesProgram, EveryVideoOutcomeFromAScreenThatOffersOne) {
    // A video that was started pays its reward once however it ends, even skipped or failed.
    // "none" reports that there is no video and pays nothing, and "never" brings neither answer.
    struct Case {
        const char* video;
        int rewards;
        int noVideo;
        const char* result;
    } cases[] = {{"ready", 1, 0, "finished"}, {"skip", 1, 0, "skipped"}, {"fail", 1, 0, "failed"},
                 {"none", 0, 1, ""},          {"never", 0, 0, ""}};
    for (const Case& c : cases) {
        RunResult r = run(std::string("--scene servicetest --frames 90 --video ") + c.video,
                    "5 press watch_video\n6 release watch_video\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(screen(r)["rewards"], c.rewards) << c.video << r.report;
        EXPECT_EQ(screen(r)["noVideo"], c.noVideo) << c.video;
        EXPECT_EQ(ads(r)["lastVideoResult"], c.result) << c.video;
        // Holds for every row: no outcome may leave the control believing that a video is still
        // playing.
        EXPECT_EQ(r.report["components"]["Services:RewardedVideoControl"]["playing"], false);
    }
}

TEST_F(ServicesProgram, InAWindowThePlayerWatchesTheCountdownAndClosesTheVideo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // 50 frames a second: the 5 s countdown is over long before frame 330; a close pressed while
    // it runs would do nothing (the button is not there yet).
    const char* script = "10 press watch_video\n11 release watch_video\n100 press video_close\n"
                         "101 release video_close\n330 press video_close\n331 release video_close\n";
    // At 50 frames a second the video asked for in frame 11 counts down until about frame 261. The
    // press at 100 falls inside that time and the one at 330 well after it.
    RunResult r = run("--scene servicetest --frames 345", script, true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(screen(r)["rewards"], 1) << r.report;
    // Had the early press closed the video, the result would not be that of one watched to its
    // end.
    EXPECT_EQ(ads(r)["lastVideoResult"], "finished");
    EXPECT_EQ(r.report["components"]["Services:RewardedVideoControl"]["shown"], 1);
}

TEST_F(ServicesProgram, NoLogLineOfAWholeRunShowsASettingsValue) {
    std::ifstream in(std::string(TR_BUILD_ASSETS) + "/settings/services.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    std::string log;
    // Three runs cover the failing start-up, the late report with its popup, and the video with
    // the reminders. Only stderr is gathered, as that is where the log goes.
    log += run("--frames 30 --sdk-report crash").err;
    log += run("--frames 460 --sdk-report 7.1").err;
    log += run("--scene servicetest --frames 60",
               "5 press watch_video\n6 release watch_video\n50 press schedule_reminders\n51 release schedule_reminders\n")
               .err;
    // Finding no value proves nothing if the runs stopped early, so two lines from deep inside
    // them must be there first.
    ASSERT_NE(log.find("Crash : "), std::string::npos) << "the runs did not get where they should";
    ASSERT_NE(log.find("reminder \"day15\" scheduled"), std::string::npos) << log;
    for (const char* key : {"analyticsKey", "cloudAppId", "cloudApiKey", "videoGameId"}) {
        // A key missing from the settings reads as null and get throws, so a renamed setting fails
        // the test instead of going unchecked.
        std::string value = settings[key].get<std::string>();
        // The message names the key and not its value, so a failing test does not print the value
        // itself.
        EXPECT_EQ(log.find(value), std::string::npos) << key << " shows in the log";
    }
}

}  // namespace
