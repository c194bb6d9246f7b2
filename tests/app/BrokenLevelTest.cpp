// A level that exists but cannot be built, reached in play: the real program in a scratch
// install (the binary beside an assets folder whose level0.tmj is broken and whose other files
// are the built ones), so the break is in the file a player's copy of the game would hold.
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

// Frames from the tap on Play in the level popup until the curtain has gone and come back.
constexpr int kCurtainFrames = 90;
// The taps from the menu into level 0 (a fresh game opens on the daily reward, which covers
// the menu, so it is closed first): the frame the last one is released on.
constexpr const char* kIntoLevel0 =
    "1 press daily_close\n2 release daily_close\n3 press play\n4 release play\n5 press level0\n6 release level0\n"
    "7 press level_play\n8 release level_play\n";
constexpr int kLastTap = 8;

class BrokenLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tr_broken_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "levels");
        // Every built asset but the levels by link; the levels by link but the broken one.
        for (const auto& e : fs::directory_iterator(TR_BUILD_ASSETS))
            if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), dir / "assets" / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(TR_BUILD_ASSETS) / "levels"))
            if (e.path().filename() != "level0.tmj") fs::create_symlink(e.path(), dir / "assets" / "levels" / e.path().filename());
        // The program finds assets beside itself, so it runs from the scratch folder: a hard
        // link where the file system allows one (the sanitizer build is large), else a copy.
        std::error_code ec;
        fs::create_hard_link(TR_PROGRAM, dir / "tumbleroot", ec);
        if (ec) {
            fs::copy_file(TR_PROGRAM, dir / "tumbleroot");
            fs::permissions(dir / "tumbleroot", fs::perms::owner_all);
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    void breakLevel0(const std::string& text) { std::ofstream(dir / "assets" / "levels" / "level0.tmj") << text; }

    /// A headless run of the scratch copy; its stdout is parsed as the report when it is one.
    int run(const std::string& args, Json& report) {
        fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = "SDL_VIDEODRIVER= " + (dir / "tumbleroot").string() + " --headless --report --data-dir " +
                                (dir / "data").string() + " " + args + " >" + out.string() + " 2>" + err.string();
        int raw = std::system(cmd.c_str());
        std::ifstream in(out), errs(err);
        std::stringstream o, e;
        o << in.rdbuf();
        e << errs.rdbuf();
        stderrText = e.str();
        report = Json::parse(o.str(), nullptr, false);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static Json component(const Json& report, const std::string& key) {
        return report.contains("components") && report["components"].contains(key) ? report["components"][key] : Json();
    }
    /// The lines of `text` that hold `word` (the services' start-up chatter shares stderr).
    static int linesWith(const std::string& text, const std::string& word) {
        std::istringstream in(text);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(word) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string stderrText;
};

TEST_F(BrokenLevelTest, ALevelThatCannotBeBuiltFromLevelSelectBringsThePlayerBackToTheMenu) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "<map>"},
        {"cut off", "{\"width\": 10, \"layers\": ["},
        {"empty", ""},
        {"no map in it", "{\"width\": 10}"},
        {"nested too deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        breakLevel0(c.text);
        Json r;
        ASSERT_EQ(run("--scene Menu --frames " + std::to_string(kLastTap + kCurtainFrames) + " --input " +
                          write("play.txt", kIntoLevel0).string(),
                      r),
                  0)
            << stderrText;
        EXPECT_EQ(r["scene"], "Menu");
        EXPECT_EQ(component(r, "Canvas:LoadFailedNotice")["shown"], true);
        EXPECT_NE(component(r, "Canvas:LoadFailedNotice")["reason"].get<std::string>().find("level0.tmj"), std::string::npos);
        EXPECT_EQ(r["loadFailure"]["count"], 1);
        // One line in the log, naming the file.
        EXPECT_EQ(linesWith(stderrText, "level0.tmj"), 1) << stderrText;
    }
}

TEST_F(BrokenLevelTest, TheNoticeClosesAndThePlayerCanGoOnPlayingAnotherLevel) {
    breakLevel0("<map>");
    const int back = kLastTap + kCurtainFrames;
    const std::string script = std::string(kIntoLevel0) + std::to_string(back) + " press loadfailed_ok\n" +
                               std::to_string(back + 1) + " release loadfailed_ok\n";
    Json r;
    ASSERT_EQ(run("--scene Menu --frames " + std::to_string(back + 4) + " --input " + write("ok.txt", script).string(), r), 0)
        << stderrText;
    EXPECT_EQ(r["scene"], "Menu");
    EXPECT_EQ(component(r, "Canvas:LoadFailedNotice")["shown"], false);
    EXPECT_EQ(r["loadFailure"]["pending"], false);

    // The next visit to the menu does not say it again; a good level still opens.
    Json again;
    ASSERT_EQ(run("--scene Menu --frames 3", again), 0) << stderrText;
    EXPECT_EQ(component(again, "Canvas:LoadFailedNotice")["shown"], false);
    Json good;
    ASSERT_EQ(run("--scene \"Play 1\" --frames 3", good), 0) << stderrText;
    EXPECT_EQ(good["scene"], "Play 1");
}

TEST_F(BrokenLevelTest, ABrokenLevelNamedOnTheCommandLineStillEndsTheRunWithItsMessage) {
    breakLevel0("<map>");
    Json r;
    EXPECT_EQ(run("--scene \"Play 0\" --frames 3", r), 1);
    EXPECT_NE(stderrText.find("level0.tmj"), std::string::npos) << stderrText;
    EXPECT_EQ(run("--level-file " + (dir / "assets" / "levels" / "level0.tmj").string() + " --frames 3", r), 1);
    EXPECT_NE(stderrText.find("level0.tmj"), std::string::npos) << stderrText;
}

}  // namespace
