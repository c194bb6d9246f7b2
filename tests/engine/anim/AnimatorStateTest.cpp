// Playing states by name, from a normalized time, and the transitions parameters drive.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimRig.h"

namespace {

using animtest::AnimRig;

// Sets parameters from its update, as the game's controllers do, on a chosen frame.
class Driver : public eng::Component {
public:
    std::function<void(eng::Animator&)> onFrame;
    int frame = 0;
    // The count starts at 0, so -1 matches no frame and the driver stays idle until a test sets
    // this.
    int fireOn = -1;
    void update() override {
        // The count goes up on every update, with or without a callback, and is compared before it
        // goes up: fireOn = 3 acts in the fourth update. Afterwards frame holds the number of the
        // next update.
        if (frame++ == fireOn && onFrame) onFrame(*gameObject().getComponent<eng::Animator>());
    }
    static void describe(eng::TypeBuilder<Driver>&) {}
};

// An actor on the "hero" controller with the "puppet" skeleton. Its child "Shadow" must carry
// exactly this name, because the Run clip finds it by path. The actor's pointers are usable only
// as long as the rig's runtime lives.
struct Hero {
    AnimRig rig;
    AnimRig::Actor a;
    Hero() {
        a = rig.actor("hero", "puppet");
        rig.rt->createObject("Shadow", &a.object->transform());
    }
    float bodyRotation() { return a.skeleton->bone(1).rotation; }
};

TEST(AnimatorStates, PlayByNameAloneKeepsAPlayingStateRunning) {
    Hero h;
    h.a.animator->setInteger("move", 1);  // keeps the controller in "Run"
    h.a.animator->play("Run");
    h.a.animator->advance(0.2f);
    // Run's clip is 0.5 s long, so 0.2 s is 0.4 of it. A restart here would put the time back to
    // 0.
    h.a.animator->play("Run");
    EXPECT_EQ(h.a.animator->currentState(), "Run");
    EXPECT_FLOAT_EQ(h.a.animator->normalizedTime(), 0.4f);
    // The default state counts as playing from the first use.
    h.a.animator->setInteger("move", 0);
    // This call does switch, since Run is still the current state, and Idle begins at 0. The same
    // call after the advance finds Idle playing and leaves its 0.3 alone.
    h.a.animator->play("Idle");
    h.a.animator->advance(0.3f);
    h.a.animator->play("Idle");
    EXPECT_FLOAT_EQ(h.a.animator->normalizedTime(), 0.3f);
    // With a layer and a time it restarts even the same state.
    h.a.animator->play("Idle", 0, 0.0f);
    EXPECT_FLOAT_EQ(h.a.animator->normalizedTime(), 0.0f);
}

TEST(AnimatorStates, PlayFromANormalizedTimeStartsThereAndPosesThere) {
    Hero h;
    h.a.animator->play("Idle", 0, 0.5f);  // the idle clip peaks at 10 degrees halfway
    // An advance of zero moves no time but still applies the keys at the current time.
    h.a.animator->advance(0.0f);
    EXPECT_FLOAT_EQ(h.bodyRotation(), 10.0f);
    h.a.animator->play("Jump_Out", 0, 1.0f);  // a held clip at its end: its end event is behind
    h.a.animator->advance(1.0f / 60.0f);
    EXPECT_EQ(h.a.probe->count("OutJumpOut"), 0);
    // Run needs this to last, as a move of 0 would take the controller out of it on the next
    // advance.
    h.a.animator->setInteger("move", 1);
    h.a.animator->play("Run", 0, 0.4f);  // 0.2 s into a clip whose event sits at 0.25 s
    // 0.2 s plus 0.04 s is 0.24 s, just short of the event; the 0.02 s after it reach 0.26 s and
    // pass it.
    h.a.animator->advance(0.04f);
    EXPECT_EQ(h.a.probe->count("Step"), 0);
    h.a.animator->advance(0.02f);
    EXPECT_EQ(h.a.probe->count("Step"), 1);
}

TEST(AnimatorStates, AParameterTransitionHappensOnTheFrameItsConditionHolds) {
    Hero h;
    auto* d = h.a.object->addComponent<Driver>();
    d->fireOn = 3;
    d->onFrame = [](eng::Animator& an) { an.setInteger("move", 1); };
    // These are updates 0, 1 and 2. The driver sets "move" in the next one, and the animator must
    // take the transition in that same frame, which holds only if it advances after the
    // components' updates.
    test::runFrames(*h.rig.rt, 3);
    EXPECT_EQ(h.a.animator->currentState(), "Idle");
    test::runFrames(*h.rig.rt, 1);
    EXPECT_EQ(h.a.animator->currentState(), "Run");
    EXPECT_GT(h.a.animator->normalizedTime(), 0.0f) << "the new state runs from this frame";
    // The count already names the coming update, so the driver fires on the very next frame.
    d->fireOn = d->frame;
    d->onFrame = [](eng::Animator& an) { an.setInteger("move", 0); };
    test::runFrames(*h.rig.rt, 1);
    EXPECT_EQ(h.a.animator->currentState(), "Idle");
}

struct ConditionCase {
    bool ground;
    float velocity;
    bool jumps;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << "isGround " << c.ground << ", velocity " << c.velocity;
}

class JumpConditions : public ::testing::TestWithParam<ConditionCase> {};

// Jump_Up needs isGround false and a velocity above zero. The first row meets both, and each other
// row breaks exactly one, with zero itself as the boundary.
TEST_P(JumpConditions, EveryConditionOfATransitionMustHold) {
    const ConditionCase& c = GetParam();
    Hero h;
    h.a.animator->setBool("isGround", c.ground);
    h.a.animator->setFloat("velocity", c.velocity);
    h.a.animator->advance(1.0f / 60.0f);
    EXPECT_EQ(h.a.animator->currentState(), c.jumps ? "Jump_Up" : "Idle");
}

INSTANTIATE_TEST_SUITE_P(Table, JumpConditions,
                         ::testing::Values(ConditionCase{false, 1.0f, true},
                                           ConditionCase{true, 1.0f, false},
                                           ConditionCase{false, 0.0f, false},
                                           ConditionCase{false, -2.0f, false}));

TEST(AnimatorStates, AnExitTimeTransitionWaitsForTheClipsEnd) {
    Hero h;
    h.a.animator->play("Jump_Out", 0, 0.0f);
    // The two advances put the clip's end between 0.45 s and 0.55 s. No parameter is set, so only
    // the exit time can cause the change to Idle.
    h.a.animator->advance(0.45f);
    EXPECT_EQ(h.a.animator->currentState(), "Jump_Out");
    h.a.animator->advance(0.1f);
    EXPECT_EQ(h.a.animator->currentState(), "Idle");
    EXPECT_EQ(h.a.probe->count("OutJumpOut"), 1) << "the end event fires before the state is left";
}

TEST(AnimatorStates, AnyStateTransitionsLeaveEveryStateButTheirOwnTarget) {
    Hero h;
    h.a.animator->setInteger("move", 1);
    h.a.animator->play("Run");
    h.a.animator->setBool("isGround", false);
    h.a.animator->setFloat("velocity", 3.0f);
    h.a.animator->advance(0.1f);
    EXPECT_EQ(h.a.animator->currentState(), "Jump_Up");
    // Both conditions still hold, so a transition allowed to enter its own target would fire again
    // on every advance and the jump would never get past its beginning.
    h.a.animator->advance(0.1f);
    EXPECT_EQ(h.a.animator->currentState(), "Jump_Up");
    EXPECT_FLOAT_EQ(h.a.animator->normalizedTime(), 0.5f) << "not restarted by its own transition";
}

TEST(AnimatorStates, LayersPlayTheirOwnStatesAndKeyOverTheBase) {
    Hero h;
    EXPECT_EQ(h.a.animator->currentState(1), "Calm");
    // Without a layer, play looks for the name beyond the base layer, and the base keeps its Idle.
    h.a.animator->play("Blink");  // found on the second layer
    h.a.animator->advance(0.05f);
    EXPECT_EQ(h.a.animator->currentState(0), "Idle");
    EXPECT_EQ(h.a.animator->currentState(1), "Blink");
    EXPECT_EQ(h.a.skeleton->attachmentOf(2), "blink");
    // At 0.15 s in all the blink is over and the head slot shows its usual picture again.
    h.a.animator->advance(0.1f);
    EXPECT_EQ(h.a.skeleton->attachmentOf(2), "head");
}

TEST(AnimatorStates, ChildTransformsAreKeyedByPath) {
    Hero h;
    h.a.animator->play("Run", 0, 0.5f);
    // This writes the keys at half of Run without moving on, so the scale can be compared exactly.
    h.a.animator->advance(0.0f);
    eng::GameObject* shadow = h.a.object->find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->transform().localScale().x, 1.5f);
}

TEST(AnimatorStates, ShownAgainItStartsOverFromItsDefaultState) {
    Hero h;
    h.a.animator->play("Run");
    h.a.animator->advance(0.1f);
    h.a.object->setActive(false);
    h.a.object->setActive(true);
    // No advance runs in between, so Idle comes from the reactivation itself and not from a
    // transition on "move".
    EXPECT_EQ(h.a.animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(h.a.animator->normalizedTime(), 0.0f);
}

TEST(AnimatorStates, UnknownNamesAreReportedAndChangeNothing) {
    Hero h;
    eng::LogCapture log;
    h.a.animator->play("Run");
    h.a.animator->play("Fly");
    h.a.animator->play("idle", 0, 0.0f);  // names are case-sensitive
    h.a.animator->setInteger("speed", 3);
    h.a.animator->setFloat("move", 2.0f);  // "move" is an int
    // No advance has run, so Run can only have been lost to one of the failed calls. The setFloat
    // of the wrong type must not convert either, hence "move" still reads 0.
    EXPECT_EQ(h.a.animator->currentState(), "Run");
    EXPECT_EQ(h.a.animator->getInteger("move"), 0);
    for (const char* s : {"\"Fly\"", "\"idle\"", "\"speed\"", "\"move\""})
        EXPECT_TRUE(log.contains(s)) << s << " in " << log.text();
}

TEST(AnimatorStates, AMissingControllerIsReportedAndTheAnimatorStaysStill) {
    AnimRig rig;
    // The capture starts before the actor is made, so a report from any point of its setup is in
    // it.
    eng::LogCapture log;
    auto a = rig.actor("nowhere");
    a.animator->play("Run");
    a.animator->setBool("isGround", true);
    test::runFrames(*rig.rt, 3);
    // With no controller there is no state to name, and the calls above must be harmless.
    EXPECT_EQ(a.animator->currentState(), "");
    EXPECT_TRUE(log.contains("controllers/nowhere.json: cannot be opened")) << log.text();
}

}  // namespace
