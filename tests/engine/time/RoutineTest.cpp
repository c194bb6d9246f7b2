// Routines and time: waits in game and real time, time scale 0, stopping by name, all at once,
// and by deactivation or destruction of the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

class Ticker : public eng::Component {
public:
    std::vector<std::string> log;
    std::vector<std::string>* outside = nullptr;  // outlives the component

    eng::Routine waitGame(float s) {
        log.push_back("begin");
        co_await eng::WaitForSeconds{s};
        log.push_back("game@" + std::to_string(time().frameCount()));
    }
    eng::Routine waitReal(float s) {
        co_await eng::WaitForRealSeconds{s};
        log.push_back("real@" + std::to_string(time().frameCount()));
    }
    eng::Routine forever(std::string tag) {
        for (;;) {
            co_await eng::NextFrame{};
            log.push_back(tag);
            if (outside) outside->push_back(tag);
        }
    }
    static void describe(eng::TypeBuilder<Ticker>&) {}
};

struct RoutineTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime("");
        rt->registry().add<Ticker>("Ticker");
        obj = rt->createObject("T");
        t = obj->addComponent<Ticker>();
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::GameObject* obj = nullptr;
    Ticker* t = nullptr;
};

TEST_F(RoutineTest, GameWaitEndsInTheFrameItsTimeHasCome) {
    t->startRoutine("w", t->waitGame(0.1f));
    EXPECT_EQ(t->log, std::vector<std::string>{"begin"});  // runs to its first wait at once
    test::runFrames(*rt, 5);
    EXPECT_EQ(t->log.size(), 1u);
    test::runFrames(*rt, 2);  // 6 frames of 1/60 s make 0.1 s
    ASSERT_EQ(t->log.size(), 2u);
    EXPECT_EQ(t->log[1], "game@6");
    EXPECT_FALSE(t->isRoutineRunning("w"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    rt->time().setTimeScale(0.0f);
    t->startRoutine("g", t->waitGame(0.05f));
    t->startRoutine("r", t->waitReal(0.05f));
    test::runFrames(*rt, 30);
    EXPECT_EQ(t->log, (std::vector<std::string>{"begin", "real@3"}));
    EXPECT_EQ(rt->time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(rt->time().unscaledDeltaTime(), 1.0f / 60.0f);
    rt->time().setTimeScale(1.0f);
    test::runFrames(*rt, 3);
    EXPECT_EQ(t->log.back(), "game@33");
}

TEST_F(RoutineTest, StoppingByNameAllAtOnceDeactivationAndDestruction) {
    t->startRoutine("a", t->forever("a"));
    t->startRoutine("b", t->forever("b"));
    test::runFrames(*rt, 1);
    EXPECT_EQ(t->log, (std::vector<std::string>{"a", "b"}));

    t->stopRoutine("a");
    t->log.clear();
    test::runFrames(*rt, 1);
    EXPECT_EQ(t->log, std::vector<std::string>{"b"});

    obj->setActive(false);  // stops at once, even before the frame's tick
    EXPECT_FALSE(t->isRoutineRunning("b"));
    t->log.clear();
    test::runFrames(*rt, 3);
    EXPECT_TRUE(t->log.empty());

    obj->setActive(true);
    t->startRoutine("c", t->forever("c"));
    t->startRoutine("d", t->forever("d"));
    t->stopAllRoutines();
    test::runFrames(*rt, 2);
    EXPECT_TRUE(t->log.empty());

    std::vector<std::string> afterDestroy;
    t->outside = &afterDestroy;
    t->startRoutine("e", t->forever("e"));
    rt->destroy(obj);
    test::runFrames(*rt, 3);  // runs in the frame of the destroy call, never after it
    EXPECT_EQ(afterDestroy, std::vector<std::string>{"e"});
    EXPECT_TRUE(rt->objects().empty());
}

TEST_F(RoutineTest, SmoothedDeltaIsARunningMeanOfGameDeltas) {
    for (int i = 0; i < 8; ++i) rt->frame(1.0 / 60.0);
    EXPECT_NEAR(rt->time().smoothDeltaTime(), 1.0 / 60.0, 1e-6);
    rt->frame(1.0);  // a stall counts as the capped maximum
    EXPECT_FLOAT_EQ(rt->time().deltaTime(), eng::Time::kMaxDelta);
    EXPECT_NEAR(rt->time().smoothDeltaTime(), (7.0 / 60.0 + eng::Time::kMaxDelta) / 8.0, 1e-6);
    // Standing still stops smoothed motion in the same frame, not eight frames later.
    rt->time().setTimeScale(0.0f);
    rt->frame(1.0 / 60.0);
    EXPECT_EQ(rt->time().smoothDeltaTime(), 0.0f);
    rt->time().setTimeScale(0.5f);
    rt->frame(1.0 / 60.0);
    EXPECT_NEAR(rt->time().smoothDeltaTime(), 0.5 * (7.0 / 60.0 + eng::Time::kMaxDelta) / 8.0, 1e-6);
}

}  // namespace
