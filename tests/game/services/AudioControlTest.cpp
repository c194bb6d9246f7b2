// The sound cues: each plays its own source from the start, a cue twice in a frame restarts its
// one source, the holder registers itself and asks for 50 frames a second.
#include <gtest/gtest.h>

#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistry.h"
#include "game/services/AudioControl.h"
#include "support/TestRuntime.h"

namespace {

// Builds a small scene from inline JSON in which the AudioControl on the parent refers by path to
// eleven child sources, then fires cues and reads each source's play count. Loading the scene also
// registers the control as AudioControl::Instance, which is how the tests reach it. The counts
// show both that a cue hits its own source and that it leaves the others, above all the music,
// alone.
constexpr const char* kScene = R"([{"name": "Audio", "components": [
    {"type": "AudioControl", "bg": "Audio/bg", "jump": "Audio/jump", "doubleJump": "Audio/doubleJump",
     "killenemy": "Audio/killenemy", "coin": "Audio/coin", "desbox": "Audio/desbox",
     "fireBall": "Audio/fireBall", "win": "Audio/win", "hit": "Audio/hit", "lose": "Audio/lose",
     "button": "Audio/button"}],
  "children": [
    {"name": "bg", "components": [{"type": "AudioSource", "clip": "bg", "loop": true, "music": true}]},
    {"name": "jump", "components": [{"type": "AudioSource", "clip": "jump"}]},
    {"name": "doubleJump", "components": [{"type": "AudioSource", "clip": "doubleJump"}]},
    {"name": "killenemy", "components": [{"type": "AudioSource", "clip": "killenemy"}]},
    {"name": "coin", "components": [{"type": "AudioSource", "clip": "coin"}]},
    {"name": "desbox", "components": [{"type": "AudioSource", "clip": "desbox"}]},
    {"name": "fireBall", "components": [{"type": "AudioSource", "clip": "fireBall"}]},
    {"name": "win", "components": [{"type": "AudioSource", "clip": "win"}]},
    {"name": "hit", "components": [{"type": "AudioSource", "clip": "hit"}]},
    {"name": "lose", "components": [{"type": "AudioSource", "clip": "lose"}]},
    {"name": "button", "components": [{"type": "AudioSource", "clip": "button"}]}]}])";

struct AudioControlTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime(TR_SOURCE_ASSETS);
        rt->add(std::make_unique<eng::AudioSystem>(rt->assetPath("sound")));
        // Both sets of kinds must be registered before the scene is built, since the JSON names
        // its components by type.
        eng::registerAudioKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        rt->buildObjects(eng::Json::parse(kScene), ctx);
        // A path or type that fails to load is reported with its first message and ends the
        // set-up, before a test can trip over a missing source.
        ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
        control = game::AudioControl::Instance;
    }
    int plays(const char* child) {
        // The child must exist and carry an AudioSource; the result is not checked for null. The
        // count runs from the start of the test, so it adds up over several cues.
        return rt->find(std::string("Audio/") + child)->getComponent<eng::AudioSource>()->playCount();
    }
    std::unique_ptr<eng::Runtime> rt;
    game::AudioControl* control = nullptr;
};

TEST_F(AudioControlTest, RegistersItselfAndAsksForFiftyFramesASecond) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(rt->time().targetFrameRate(), 50);
    // Destroying the object and running a frame must clear Instance, or later callers would hold a
    // pointer to a dead component.
    rt->destroy(rt->find("Audio"));
    test::runFrames(*rt, 1);
    EXPECT_EQ(game::AudioControl::Instance, nullptr);
}

TEST_F(AudioControlTest, EachCuePlaysItsOwnSourceAndNothingElse) {
    // The two arrays are paired by position: cues[i] is the operation's name and sources[i] the
    // child it should play. A new cue goes in the same place in both, and the loop bounds of 10
    // grow with them.
    const char* cues[] = {"Jump", "DoubleJump", "KillEnemy", "Coin", "DesBox",
                          "FireBall", "Win", "Hit", "Lose", "Button"};
    const char* sources[] = {"jump", "doubleJump", "killenemy", "coin", "desbox",
                             "fireBall", "win", "hit", "lose", "button"};
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(control->callOperation(cues[i])) << cues[i];
        // Counts accumulate, so after cue i the sources 0 to i stand at 1 and the rest at 0. After
        // "Coin" (i = 3), jump, doubleJump, killenemy and coin have played once and desbox not
        // yet.
        for (int j = 0; j < 10; ++j) EXPECT_EQ(plays(sources[j]), j <= i ? 1 : 0) << cues[i];
        EXPECT_EQ(plays("bg"), 0) << "no cue touches the music";
    }
}

TEST_F(AudioControlTest, TwoPickupsInOneFrameRestartTheOneCoinSource) {
    // No frame runs between the two calls, so both reach the source within one frame, and each
    // must count as a play instead of being merged.
    control->Coin();
    control->Coin();
    EXPECT_EQ(plays("coin"), 2);
    auto* coin = rt->find("Audio/coin")->getComponent<eng::AudioSource>();
    EXPECT_EQ(control->coin, coin);
}

TEST_F(AudioControlTest, ACueWithoutASourceIsSilent) {
    // Clearing the field leaves the child source in the scene, so its count can still prove that
    // nothing was played; the call itself must cope with null.
    control->hit = nullptr;
    control->Hit();
    EXPECT_EQ(plays("hit"), 0);
}

}  // namespace
