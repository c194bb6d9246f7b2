// Every testbed scene runs headless as the program runs it, so none rots: it builds without a
// complaint, holds the character, the level's report and what the scene is there to show, keeps
// off the saved game, and survives the character running through it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;


class TestbedTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::testFolder("tr_testbed_");
        std::ofstream(dir / "run.txt") << "10 press key:right\n200 release key:right\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    test::ProgramRun play(const std::string& scene, int frames, bool walk) {
        return test::runCommand(std::string("SDL_VIDEODRIVER= ") + TR_PROGRAM + " --headless --report --frames " +
                                    std::to_string(frames) + " --data-dir " + (dir / "save").string() + " --scene \"" +
                                    scene + "\"" + (walk ? " --input " + (dir / "run.txt").string() : ""),
                                dir);
    }
    fs::path dir;
};

TEST_F(TestbedTest, EveryScenePlaysWithWhatItIsThereToShow) {
    // What each scene must hold, as a key of its report ("object:Kind" or a part of one).
    const std::map<std::string, std::string> shows = {
        {"walls", "\"Level:LevelInfo\""},  {"springs", ":Animator\""},      {"slopes", "\"Level:LevelInfo\""},
        {"boxes", ":E1Control\""},         {"hud", "\"Hud:UIControl\""},     {"walker", ":E1Control\""},
        {"armoured", ":E2Control\""},      {"crawler", ":E3Control\""},      {"thrower", ":E4Control\""},
        {"flyer", ":E5Control\""},         {"watcher", ":E6Control\""},      {"spider", ":E7Control\""},
        {"hopper", ":E8Control\""},        {"bouncer", ":E9Control\""},
    };
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(fs::path(TR_BUILD_ASSETS) / "scenes" / "testbed"))
        if (e.path().extension() == ".tmj") found.insert(e.path().stem().string());
    std::set<std::string> wanted;
    for (const auto& [name, key] : shows) wanted.insert(name);
    EXPECT_EQ(found, wanted) << "a testbed map without a row here, or a row without its map";

    for (const std::string& name : found) {
        const std::string scene = "testbed " + name;
        const test::ProgramRun still = play(scene, 30, false);
        ASSERT_EQ(still.status, 0) << scene << ": " << still.err;
        EXPECT_NE(still.out.find("\"scene\":\"" + scene + "\""), std::string::npos) << still.out;
        EXPECT_NE(still.out.find("\"Player:PlayerControl\""), std::string::npos) << scene;
        EXPECT_NE(still.out.find("\"index\":-1"), std::string::npos) << scene << ": a testbed is no level";
        if (shows.count(name)) {
            EXPECT_NE(still.out.find(shows.at(name)), std::string::npos) << scene;
        }
        for (const char* complaint : {"unknown", "missing", "could not", "cannot"})
            EXPECT_EQ(still.err.find(complaint), std::string::npos) << scene << ": " << still.err;

        const test::ProgramRun walked = play(scene, 240, true);
        ASSERT_EQ(walked.status, 0) << scene << ": " << walked.err;
        EXPECT_NE(walked.out.find("\"keysWritten\":{}"), std::string::npos) << scene << ": " << walked.out;
    }
}

}  // namespace
