// The whole way through the game in the real program, headless, on one fresh saved game: start
// with no scene named, reach the menu, open level select, pick Level 1, win "Play 0" with its
// replay script, press Next on the win popup, win "Play 1" with its script, press Home, and open
// level select again. Each level's own script is played shifted to the frame its level starts
// at, so the levels are won exactly as the replays win them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Frames of the way, as the program plays them: the services hand the launch screen over to
// the menu after the frame kMenuFrame; the curtain covers the screen, switches the scene and has
// uncovered the new one kUncoveredFrames after the tap that shows it (its timeline ends at
// 1.2 s; until then it lies over the screen and a finger touches nothing under it); taps come a
// frame or two apart, and a popup's button is pressed kSettleFrames after its level is won.
constexpr int kMenuFrame = 61;
constexpr int kUncoveredFrames = 75;
constexpr int kSettleFrames = 30;
// Frames the daily reward counts its coins for after Collect before it closes.
constexpr int kDailyCountFrames = 70;
// Every run starts on the same day, so the daily reward collected in the first stays collected.
constexpr const char* kClock = "2026-03-05T10:00:00Z";

struct Script {
    std::string text;
    int last = 0;  // the frame of the last line
    void tap(int frame, const std::string& button) {
        text += std::to_string(frame) + " press " + button + "\n" + std::to_string(frame + 1) + " release " + button + "\n";
        last = frame + 1;
    }
    /// Appends a level's replay with its frame 1 at `start` + 1; returns the frame its run ends at.
    int level(const fs::path& replay, int start) {
        std::ifstream in(replay);
        const std::regex event(R"(^(\d+)\s+(\S.*?)\s*(#.*)?$)"), length(R"(^# frames (\d+))");
        int frames = 0;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_match(line, m, length)) frames = std::stoi(m[1]);
            else if (std::regex_match(line, m, event))
                text += std::to_string(start + std::stoi(m[1])) + " " + m[2].str() + "\n";
        }
        last = start + frames;
        return last;
    }
};

class WholeFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tr_wholeflow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A headless run of `script` for `frames` frames on the saved game `save` (a fresh one
    /// unless a run before used it); extra flags go into `args`.
    Json run(const Script& script, int frames, const std::string& save, const std::string& args = "") {
        const fs::path file = dir / (save + std::to_string(frames) + ".txt");
        std::ofstream(file) << script.text;
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = std::string("SDL_VIDEODRIVER= ") + TR_PROGRAM + " --headless --report --frames " +
                                std::to_string(frames) + " --clock " + kClock + " --input " + file.string() + " --data-dir " +
                                (dir / save).string() + " " + args + " >" + out.string() + " 2>" + err.string();
        const int raw = std::system(cmd.c_str());
        std::ifstream o(out), e(err);
        std::stringstream os, es;
        os << o.rdbuf();
        es << e.rdbuf();
        stderrText = es.str();
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << stderrText;
        return Json::parse(os.str(), nullptr, false);
    }
    static Json component(const Json& report, const std::string& key) {
        return report.contains("components") && report["components"].contains(key) ? report["components"][key]
                                                                                     : Json();
    }
    /// The stars a level-select button draws for a record with `earned` stars: lit from the left.
    static std::string starsDrawn(int earned) { return std::string(earned, '1') + std::string(3 - earned, '0'); }

    fs::path dir;
    std::string stderrText;
};

TEST_F(WholeFlowTest, FromTheFrontDoorThroughTwoLevelsAndHome) {
    // Up to the first win, then Next and the second win, then Home and level select.
    // A fresh game opens on the daily reward, which covers the menu: collected first, as a player
    // must, so that it does not come back when the menu does.
    Script s;
    s.tap(kMenuFrame + 2, "daily_collect");
    s.tap(s.last + kDailyCountFrames, "play");
    s.tap(s.last + 1, "level0");
    s.tap(s.last + 1, "level_play");
    const int won0 = s.level(fs::path(TR_REPLAYS) / "level0.txt", s.last + kUncoveredFrames);
    const Script toFirstWin = s;
    s.tap(won0 + kSettleFrames, "win_next");
    const int won1 = s.level(fs::path(TR_REPLAYS) / "level1.txt", s.last + kUncoveredFrames);
    const Script toSecondWin = s;
    s.tap(won1 + kSettleFrames, "win_home");
    s.tap(s.last + kUncoveredFrames, "play");
    const int end = s.last + 5;

    // What each win showed, from runs cut short at the win (the same taps, so the same game).
    const Json first = run(toFirstWin, won0 + 1, "first");
    ASSERT_EQ(first["scene"], "Play 0") << stderrText;
    const Json firstHud = component(first, "Hud:UIControl");
    ASSERT_EQ(firstHud["winShown"], true) << "Play 0's script did not win it in the flow";
    const Json second = run(toSecondWin, won1 + 1, "second");
    ASSERT_EQ(second["scene"], "Play 1") << stderrText;
    const Json secondHud = component(second, "Hud:UIControl");
    ASSERT_EQ(secondHud["winShown"], true) << "Play 1's script did not win it in the flow";
    for (const Json* hud : {&firstHud, &secondHud})
        ASSERT_TRUE((*hud)["txtBestScore"].is_string() && (*hud)["txtBestScore"] != "0") << hud->dump();

    const Json r = run(s, end, "whole");
    EXPECT_EQ(r["scene"], "Menu");
    EXPECT_EQ(component(r, "LoadingOverlay/Loading:LoadingControl")["loaded"], Json({"Play 0", "Play 1", "Menu"}));
    const Json select = component(r, "Canvas/LevelSelect:SlmControl");
    ASSERT_EQ(select["shown"], true) << r.dump();
    EXPECT_EQ(select["k"], 0) << "page 1";
    EXPECT_EQ(select["selectlevel"], 2);
    EXPECT_EQ(select["unlocklevel"], 2);
    const Json& buttons = select["buttons"];
    ASSERT_GE(buttons.size(), 3u);
    const int stars0 = component(first, "Player:PlayerControl")["player"]["stars"];
    const int stars1 = component(second, "Player:PlayerControl")["player"]["stars"];
    EXPECT_EQ(buttons[0]["stars"], starsDrawn(stars0));
    EXPECT_EQ(buttons[1]["stars"], starsDrawn(stars1));
    EXPECT_EQ(buttons[2]["sprite"], "ui/level_current");
    EXPECT_EQ(buttons[3]["number"], nullptr) << "level 4 is still locked";

    // The same saved game opened again: the menu's balance is the stored one, and each won
    // level's popup on page 1 shows the best score its win showed.
    const int balance = component(r, "Canvas:MenuControl")["coin"];
    Script look;
    look.tap(3, "play");
    look.tap(5, "level0");
    const Json again0 = run(look, 8, "whole", "--scene Menu");
    EXPECT_EQ(component(again0, "Canvas:MenuControl")["coin"], balance);
    EXPECT_EQ(component(again0, "Canvas/LevelSelect:SlmControl")["hightScoreTxt"], firstHud["txtBestScore"]);
    Script look1;
    look1.tap(3, "play");
    look1.tap(5, "level1");
    const Json again1 = run(look1, 8, "whole", "--scene Menu");
    EXPECT_EQ(component(again1, "Canvas/LevelSelect:SlmControl")["hightScoreTxt"], secondHud["txtBestScore"]);
    EXPECT_EQ(component(again1, "Canvas/LevelSelect:SlmControl")["popUpStars"], starsDrawn(stars1));
}

}  // namespace
