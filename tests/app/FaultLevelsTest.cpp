// Faults found by playing, each shown by a small level of tests/data/levels/faults (made by
// tools/levels/make_fault_levels.py) and the script beside it, played by the real program
// headless with the shipped templates, and read from its report.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kLevels = fs::path(TR_TEST_DATA) / "levels" / "faults";

using test::slurp;

struct Played {
    int status = -1;
    Json report;
    std::string err;
};

class FaultLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tr_faults_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Plays level `name` with `script` (its own by default) for `frames` frames (the script's
    /// "# frames N" by default).
    Played play(const std::string& name, int frames = -1, const std::string& script = "", const std::string& extra = "") {
        const fs::path scriptFile = script.empty() ? kLevels / (name + ".txt") : write("script.txt", script);
        if (frames < 0) {
            std::smatch m;
            const std::string text = slurp(scriptFile);
            if (std::regex_search(text, m, std::regex("# frames ([0-9]+)"))) frames = std::stoi(m[1]);
        }
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = std::string("SDL_VIDEODRIVER= ") + TR_PROGRAM + " --headless --report --level-file " +
                                (kLevels / (name + ".tmj")).string() + " --input " + scriptFile.string() +
                                " --frames " + std::to_string(frames) + " " + extra + " >" + out.string() + " 2>" +
                                err.string();
        const int raw = std::system(cmd.c_str());
        Played r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = slurp(err);
        const std::string text = slurp(out);
        r.report = Json::parse(text, nullptr, false);
        return r;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    /// `j`'s member `key`, or null when `j` has none (a report without it fails the test cleanly).
    static Json get(const Json& j, const std::string& key) {
        return j.is_object() && j.contains(key) ? j.at(key) : Json();
    }
    static Json component(const Played& r, const std::string& key) { return get(get(r.report, "components"), key); }
    static Json player(const Played& r) { return get(component(r, "Player:PlayerControl"), "player"); }
    static float x(const Json& xy) { return xy.is_array() && !xy.empty() ? xy.at(0).get<float>() : NAN; }
    fs::path dir;
};

TEST_F(FaultLevelsTest, AWalkerThatReachesTheWonCharacterChangesNothing) {
    const Played r = play("won");
    ASSERT_EQ(r.status, 0) << r.err;
    Json p = player(r);
    EXPECT_EQ(p["won"], true);
    EXPECT_EQ(p["state"], "die");
    EXPECT_EQ(p["hp"], 3);
    EXPECT_EQ(p["score"], 0);
    // The walker came to the character and turned back at its side.
    Json walker = get(component(r, "walker 4:E1Control"), "enemy");
    ASSERT_TRUE(walker.is_object()) << r.report.dump();
    EXPECT_LT(x(walker["position"]), x(p["position"]) - 3.0f);
    // Only what the win saved, and the level file's save stayed in memory.
    Json store = get(r.report, "store");
    EXPECT_EQ(store["keysWritten"]["unlocklevel"], 1);
    EXPECT_EQ(store["keysWritten"]["selectlevel"], 1);
    EXPECT_EQ(store["keysWritten"]["coin"], 0);
    EXPECT_EQ(store["commits"], 0);
}

TEST_F(FaultLevelsTest, LandingOnTwoDeathBoxesAtOnceCostsOneHeart) {
    const Played r = play("two_pits");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(player(r)["hp"], 2);
    EXPECT_EQ(player(r)["invulnerable"], true);  // back at the start, blinking
}

TEST_F(FaultLevelsTest, AHitWhileClampedEndsTheClampAndTheWallClampsAfresh) {
    const Played clamped = play("hit_on_wall", 160);
    ASSERT_EQ(clamped.status, 0) << clamped.err;
    ASSERT_EQ(player(clamped)["state"], "clamp");
    const Played hit = play("hit_on_wall", 200);
    EXPECT_EQ(player(hit)["state"], "hit");
    EXPECT_EQ(player(hit)["hp"], 2);
    EXPECT_EQ(player(hit)["clamped"], 0);
    // Back against the wall, falling: a clamp again, not ground to jump from.
    const Played back = play("hit_on_wall");
    EXPECT_EQ(player(back)["state"], "clamp");
    EXPECT_EQ(player(back)["clamped"], 1);
}

TEST_F(FaultLevelsTest, APatrolLineWrittenRightToLeftIsRefusedNamingTheObject) {
    const Played r = play("reversed_patrol", 10, "1 press right\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("reversed_patrol.tmj: object 5 (Walker)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"LimitX\" runs right to left"), std::string::npos) << r.err;
}

TEST_F(FaultLevelsTest, ASlopeWithNothingUnderItIsClimbed) {
    const Played r = play("bare_slope");
    ASSERT_EQ(r.status, 0) << r.err;
    Json p = player(r);
    // On the ledge beyond the slope's top (x 11, y 5).
    EXPECT_GT(x(p["position"]), 11.5f) << p.dump();
    EXPECT_NEAR(p["position"][1].get<float>(), 5.0f, 0.05f) << p.dump();
}

TEST_F(FaultLevelsTest, TheViewStaysStillInTheTurnFrameAndThenSwingsOver) {
    const Played before = play("long_run", 120);
    const Played turn = play("long_run", 121);
    const Played later = play("long_run", 200);
    ASSERT_EQ(turn.status, 0) << turn.err;
    ASSERT_EQ(player(turn)["facing"], -1);
    ASSERT_EQ(player(before)["facing"], 1);
    const float camBefore = x(player(before)["camera"]);
    const float camTurn = x(player(turn)["camera"]);
    // The rig jumps to the other side of the character; the camera moves no more than a step.
    EXPECT_NEAR(x(player(turn)["rig"]) - x(player(before)["rig"]), -1.0f, 0.2f);
    EXPECT_LT(std::abs(camTurn - camBefore), 0.2f) << camBefore << " -> " << camTurn;
    // Running back, the view eases over toward the rig.
    const float lagTurn = std::abs(camTurn - x(player(turn)["rig"]));
    const float lagLater = std::abs(x(player(later)["camera"]) - x(player(later)["rig"]));
    EXPECT_LT(lagLater, lagTurn - 0.5f);
}

TEST_F(FaultLevelsTest, StateHashesMatchForOneScriptAndNameTheFirstSecondThatDiffers) {
    const std::string early = "1 press right\n";
    const std::string late = "1 press right\n70 release right\n";
    const Played a = play("long_run", 180, early);
    const Played b = play("long_run", 180, early);
    const Played c = play("long_run", 180, late);
    ASSERT_EQ(a.status, 0) << a.err;
    Json ha = get(a.report, "stateHashes");
    ASSERT_EQ(ha.size(), 3u);
    EXPECT_EQ(ha, get(b.report, "stateHashes"));
    Json hc = get(c.report, "stateHashes");
    ASSERT_EQ(hc.size(), 3u);
    // The runs part at frame 70: the hash of frame 60 agrees, the one of frame 120 does not.
    EXPECT_EQ(ha[0], hc[0]);
    EXPECT_EQ(hc[1]["frame"], 120);
    EXPECT_NE(ha[1]["hash"], hc[1]["hash"]);
}

}  // namespace
