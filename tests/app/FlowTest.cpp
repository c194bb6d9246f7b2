// The way through the game as a player takes it, in the real program: from the menu into a
// level with the outfit chosen there, out of the game through the quit confirmation, and the
// same taps sent as real mouse clicks to a real window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Frames from the tap on Play in the level popup until the curtain is gone in the level.
constexpr int kCurtainFrames = 72;

// Menu taps as input-script lines, one button a pair of frames from `first` on.
std::string taps(int first, std::initializer_list<const char*> buttons) {
    std::string out;
    int frame = first;
    for (const char* b : buttons) {
        out += std::to_string(frame) + " press " + b + "\n" + std::to_string(frame + 1) + " release " + b + "\n";
        frame += 2;
    }
    return out;
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tr_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        data = " --data-dir " + (dir / "data").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs a shell command line; its stdout is parsed as the report when it is one.
    int shell(const std::string& cmd, Json* report = nullptr) {
        fs::path out = dir / "stdout", err = dir / "stderr";
        int raw = std::system((cmd + " >" + out.string() + " 2>" + err.string()).c_str());
        std::ifstream in(out), errs(err);
        std::stringstream o, e;
        o << in.rdbuf();
        e << errs.rdbuf();
        stderrText = e.str();
        if (report) *report = Json::parse(o.str(), nullptr, false);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// A headless run that starts in the menu (the launch screen before it is the services' own).
    int headless(const std::string& args, Json& report) {
        return shell(std::string("SDL_VIDEODRIVER= ") + TR_PROGRAM + " --headless --report --scene Menu" + data + " " +
                         args,
                     &report);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static Json component(const Json& report, const std::string& key) {
        return report.contains("components") && report["components"].contains(key) ? report["components"][key] : Json();
    }

    fs::path dir;
    std::string data;
    std::string stderrText;
};

TEST_F(FlowTest, TheOutfitWornInTheMenuIsWornOnTheCurtainAndInTheLevel) {
    // A fresh game opens on the daily reward, which covers the menu: closed first, as a player must.
    const std::string script = taps(1, {"daily_close", "store", "wear1", "store_close", "play", "level0", "level_play"});
    const int played = 14;  // the frame of the release of level_play
    Json r;
    ASSERT_EQ(headless("--frames " + std::to_string(played + kCurtainFrames + 10) + " --input " +
                           write("outfit.txt", script).string(),
                       r),
              0)
        << stderrText;
    EXPECT_EQ(r["scene"], "Play 0");
    EXPECT_EQ(component(r, "Player:Skeleton")["skin"], "Bo 3");
    const Json overlay = component(r, "LoadingOverlay/Loading:LoadingControl");
    EXPECT_EQ(overlay["skin"], "Bo 3");
    EXPECT_EQ(overlay["loaded"], Json({"Play 0"}));
    EXPECT_EQ(overlay["shown"], false);

    // The choice was stored: the next start's menu marks the second outfit.
    Json again;
    ASSERT_EQ(headless("--frames 2", again), 0) << stderrText;
    EXPECT_EQ(component(again, "Canvas:MenuControl")["select"], Json({false, true, false}));
    EXPECT_EQ(component(again, "Character:Skeleton")["skin"], "Bo 3");
}

// A player with only a keyboard, from a fresh game: Enter collects the daily reward, presses Play,
// picks the first level (level select has no default button), opens its popup and plays it.
TEST_F(FlowTest, EnterAloneGoesFromAFreshGameIntoTheFirstLevel) {
    std::string script;
    for (int frame : {100, 250, 400, 450, 550})
        script += std::to_string(frame) + " press key:enter\n" + std::to_string(frame + 1) + " release key:enter\n";
    Json r;
    ASSERT_EQ(headless("--frames " + std::to_string(551 + kCurtainFrames + 20) + " --input " +
                           write("keys.txt", script).string(),
                       r),
              0)
        << stderrText;
    EXPECT_EQ(r["scene"], "Play 0");
}

TEST_F(FlowTest, AScriptCannotPressWhatAPopupCovers) {
    // A fresh game opens on the daily reward over the menu: Play under it is out of a finger's
    // reach, so a script's press on it is refused and said; after the popup is closed it works.
    Json r;
    ASSERT_EQ(headless("--frames 6 --input " + write("through.txt", taps(1, {"play"})).string(), r), 0) << stderrText;
    EXPECT_NE(stderrText.find("frame 1: button \"play\" is covered"), std::string::npos) << stderrText;
    EXPECT_EQ(component(r, "Canvas:Canvas")["panels"]["Canvas/LevelSelect"], false);
    ASSERT_EQ(headless("--frames 6 --input " + write("closed.txt", taps(1, {"daily_close", "play"})).string(), r), 0)
        << stderrText;
    EXPECT_EQ(stderrText.find("covered"), std::string::npos) << stderrText;
    EXPECT_EQ(component(r, "Canvas:Canvas")["panels"]["Canvas/LevelSelect"], true);
}

TEST_F(FlowTest, YesOnTheQuitConfirmationEndsTheRunAfterItsFrameIsStored) {
    // The outfit is worn, then the game quit through its confirmation: the run ends on the frame
    // of the yes, and what was worn is stored.
    const std::string script = taps(1, {"daily_close", "store", "wear2", "store_close", "quit", "quit_yes"});
    Json r;
    ASSERT_EQ(headless("--frames 600 --input " + write("quit.txt", script).string(), r), 0) << stderrText;
    EXPECT_EQ(r["frame"], 12);
    Json again;
    ASSERT_EQ(headless("--frames 2", again), 0) << stderrText;
    EXPECT_EQ(component(again, "Character:Skeleton")["skin"], "Bo 2");
}

TEST_F(FlowTest, RealMouseClicksInARealWindowGoFromTheMenuIntoALevel) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // The game starts at its front door, as a player starts it. Canvas pixels of the buttons (the
    // window is exactly the 1280x720 frame here): the close button of the daily reward that greets
    // a first start, the menu's Play, level 1 on the level-select page, Play on the level popup.
    const fs::path clicker = write("clicks.sh", R"(set -u
"$PROGRAM" --frames 900 --report --data-dir "$DATA" >"$OUT" &
pid=$!
wid=""
for i in $(seq 100); do
  wid=$(xdotool search --name '^Tumbleroot$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window" >&2; kill $pid; exit 3; }
# The launch screen hands over to the menu once the services are up, in about a second; the
# waits leave room for a machine busy with other work, where the first frames come slowly.
sleep 4
xdotool mousemove --window "$wid" 1070 110 click 1
sleep 1
xdotool mousemove --window "$wid" 940 330 click 1
sleep 1
xdotool mousemove --window "$wid" 300 310 click 1
sleep 1
xdotool mousemove --window "$wid" 640 510 click 1
wait $pid
)");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = "ASAN_OPTIONS='" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                            "detect_leaks=0' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER= PROGRAM=" + TR_PROGRAM +
                            " DATA=" + (dir / "data").string() + " OUT=" + (dir / "report.json").string() + " ";
    ASSERT_EQ(shell(env + "xvfb-run -a -s '-screen 0 1280x720x24' bash " + clicker.string()), 0) << stderrText;
    std::ifstream in(dir / "report.json");
    Json r = Json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << stderrText;
    EXPECT_EQ(r["scene"], "Play 0") << r.dump();
    EXPECT_EQ(component(r, "LoadingOverlay/Loading:LoadingControl")["loaded"], Json({"Play 0"}));
}

}  // namespace
