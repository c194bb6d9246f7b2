// The real program as a user runs it: help, version and mistakes on the command line, headless
// runs that repeat exactly, and screenshots at the reference resolution.
#include <gtest/gtest.h>

#include "engine/store/PreferencesStore.h"
#include "engine/store/StoreFile.h"
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramRun;
using test::slurp;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::testFolder("tr_program_");
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the program with `args`; `wrapper` goes before it on the command line (a display
    /// server's launcher, for instance).
    Outcome run(const std::string& args, const std::string& wrapper = "") {
        return test::runCommand(std::string("SDL_VIDEODRIVER= ") + wrapper + TR_PROGRAM + " " + args, dir);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(ProgramTest, HelpAndVersionGoToStdoutAndSucceed) {
    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: tumbleroot"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;
    Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tumbleroot ", 0), 0u) << version.out;
}

TEST_F(ProgramTest, WithoutASceneItStartsOnTheLaunchScreenWithTheServices) {
    Outcome fresh = run("--headless --frames 2 --report");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("\"scene\":\"splpage\""), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("\"Services:AdsControl\""), std::string::npos) << fresh.out;

    // A run that starts in a level has the services too.
    Outcome level = run("--headless --frames 2 --report --scene \"Play 2\"");
    ASSERT_EQ(level.status, 0) << level.err;
    EXPECT_NE(level.out.find("\"scene\":\"Play 2\""), std::string::npos) << level.out;
    EXPECT_NE(level.out.find("\"Services:AdsControl\""), std::string::npos) << level.out;
}

TEST_F(ProgramTest, AnUnknownFlagFailsWithAMessageOnStderr) {
    Outcome r = run("--jump-higher");
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("--jump-higher"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, AHeadlessRunRepeatedGivesTheSameReport) {
    fs::path script = write("run.txt",
                            "# walk right, jump, walk back\n"
                            "5 press key:right\n30 press jump\n36 release jump\n60 release key:right\n"
                            "61 press left\n90 release left\n");
    std::string args = "--headless --scene sandbox --frames 120 --report --input " + script.string();
    Outcome first = run(args);
    Outcome second = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"scene\":\"sandbox\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"frame\":120"), std::string::npos) << first.out;
}

TEST_F(ProgramTest, ARecordedRunReplaysToTheSameReport) {
    // Two presses in one tick, a press that is already held (no new press), a tap.
    fs::path script = write("play.txt",
                            "5 press key:right\n5 press key:a\n20 press key:up\n21 release key:up\n"
                            "40 press key:right\n70 release key:right\n70 release key:a\n");
    fs::path rec = dir / "rec.txt";
    Outcome played = run("--headless --scene sandbox --frames 90 --report --input " + script.string() +
                         " --record " + rec.string());
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(slurp(rec),
              "# recorded in \"sandbox\"\n5 press key:right\n5 press key:a\n20 press key:up\n21 release key:up\n"
              "70 release key:right\n70 release key:a\n# frames 90\n");
    Outcome replayed = run("--headless --scene sandbox --frames 90 --report --input " + rec.string());
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    Outcome unwritable = run("--headless --scene sandbox --frames 5 --record " + (dir / "no/such/dir.txt").string());
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.err.find("cannot be written"), std::string::npos) << unwritable.err;
}

TEST_F(ProgramTest, SettingsChangedOnThePausePanelSurviveARestart) {
    const std::string data = " --data-dir " + (dir / "data").string();
    const std::string openSettings = "20 press key:escape\n21 release key:escape\n30 press settings\n31 release settings\n";
    fs::path change = write("change.txt", openSettings +
                                              "40 press effects_down\n41 release effects_down\n"
                                              "42 press effects_down\n43 release effects_down\n"
                                              "50 press key_fire\n51 release key_fire\n60 press key:k\n61 release key:k\n");
    ASSERT_EQ(run("--headless --scene \"Play 0\" --frames 70 --input " + change.string() + data).status, 0);
    fs::path look = write("look.txt", openSettings);
    Outcome again = run("--headless --scene \"Play 0\" --frames 40 --report --input " + look.string() + data);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("\"effectsVolume\":80"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("\"fire\":\"K\""), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("\"musicVolume\":100"), std::string::npos) << again.out;
}

TEST_F(ProgramTest, TheExitLeavesTheReportWholeAndTheProgressInTheSavedGamesOwnFile) {
    // The menu's first frames write the player's defaults and the day's login.
    Outcome r = run("--headless --scene Menu --frames 30 --report --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_NE(r.out.find("\"DateLogin\":"), std::string::npos) << r.out;
    // However the program ends its process, the saved game's journal was folded in first: a
    // reader that may not touch the folder still sees what the run saved.
    const std::string db = (dir / "data" / eng::PreferencesStore::kFileName).string();
    EXPECT_FALSE(fs::exists(db + "-wal"));
    eng::StoreFile::Opened reading = eng::StoreFile::openForReading(db);
    ASSERT_EQ(reading.status, eng::StoreFile::Status::Ok) << reading.reason;
    eng::PrefMap values;
    int skipped = 0;
    std::string error;
    ASSERT_TRUE(reading.file->loadAll(values, skipped, error)) << error;
    EXPECT_TRUE(values.count("DateLogin")) << "the run's writes are in the file itself";
}

TEST_F(ProgramTest, BadRunsFailNamingTheirCause) {
    fs::path script = write("bad.txt", "10 press jump\n11 squeeze jump\n");
    Outcome badScript = run("--headless --scene sandbox --frames 20 --input " + script.string());
    EXPECT_NE(badScript.status, 0);
    EXPECT_NE(badScript.err.find(script.string() + ":2:"), std::string::npos) << badScript.err;

    Outcome noScene = run("--headless --scene no_such_scene --frames 5");
    EXPECT_NE(noScene.status, 0);
    EXPECT_NE(noScene.err.find("no_such_scene"), std::string::npos) << noScene.err;
}

TEST_F(ProgramTest, AScreenshotIsA1280x720Png) {
    fs::path png = dir / "shot.png";
    Outcome r = run("--headless --scene sandbox --frames 10 --screenshot " + png.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = slurp(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 1280u);  // IHDR width
    EXPECT_EQ(be32(20), 720u);   // IHDR height
}

/// Under the sanitizers, the X11 and D-Bus client libraries SDL opens for a window keep a few
/// allocations until the process ends, some from driver modules unloaded before the leak check
/// runs (so no suppression can name them). The windowed run leaves leak checking out; the headless
/// runs keep it over all of the game's own code. Every other sanitizer check stays on.
std::string windowedEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan && *asan ? std::string(asan) + ":" : "";
    return "ASAN_OPTIONS='" + before + "detect_leaks=0' ";
}

TEST_F(ProgramTest, ARealWindowUnderXvfbPlaysTheScriptAndReports) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // Held to the end: a windowed run feeds the script's keys through the same input path as
    // the keyboard, while the window's own events arrive too.
    fs::path script = write("right.txt", "5 press key:right\n");
    fs::path png = dir / "window.png";
    // A windowed run paces itself to the scene's frame rate, so 150 frames take a few seconds.
    Outcome r = run("--scene sandbox --frames 150 --report --data-dir " + (dir / "data").string() + " --input " +
                        script.string() + " --screenshot " + png.string(),
                    windowedEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' ");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"sandbox\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"frame\":150"), std::string::npos) << r.out;
    std::string bytes = slurp(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace

namespace {

TEST_F(ProgramTest, ASavedGameThatCannotBeWrittenIsShownAndTheExitSaysWhatWasLost) {
    const std::string data = " --data-dir " + (dir / "data").string();
    ASSERT_EQ(run("--headless --frames 2 --scene \"Play 2\"" + data).status, 0);
    // The folder takes no more writes: SQLite cannot make the file's write-ahead log there.
    fs::create_directory(dir / "data" / "prefs.db-wal");
    Outcome blocked = run("--headless --frames 2 --scene \"Play 3\"" + data);
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("progress cannot be saved"), std::string::npos) << blocked.err;
    EXPECT_NE(blocked.err.find("was not saved (selectlevel)"), std::string::npos) << blocked.err;
    EXPECT_EQ(blocked.err.find("was not saved"), blocked.err.rfind("was not saved")) << "said once";
    // A run that fails after its frames for another reason says so, and what it could not save.
    Outcome failed = run("--headless --frames 2 --scene \"Play 3\" --window-shot " + (dir / "w.png").string() + data);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("--window-shot needs a window"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("was not saved (selectlevel)"), std::string::npos) << failed.err;

    // Nothing of the saved game was lost: it still names the level played before.
    fs::remove(dir / "data" / "prefs.db-wal");
    EXPECT_EQ(eng::PreferencesStore::open((dir / "data").string())->getInt("selectlevel"), 2);
}

}  // namespace
