// A tween moves evenly on game time, ends exactly on its target and stands still at time scale 0.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Tween.h"
#include "support/TestRuntime.h"

namespace {

// Gives tweens an owner to run on. The first test advances Tween values by hand; the others start
// a tween on this component and let runtime frames drive it, recording each value and counting the
// final callback.
class Host : public eng::Component {
public:
    static void describe(eng::TypeBuilder<Host>&) {}
};

TEST(TweenTest, ValuesMoveEvenlyAndTheLastIsExactlyTheTarget) {
    // 0.1 in float steps never sums to 0.3 exactly; the tween must still end on 0.3.
    eng::Tween t(0.0f, 0.3f, 0.3f);
    std::vector<float> values;
    while (!t.finished()) values.push_back(t.advance(0.1f));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.1f, 1e-6);
    EXPECT_NEAR(values[1], 0.2f, 1e-6);
    // Exact equality, unlike the steps before it: the last value must be the target itself and not
    // a rounded sum.
    EXPECT_EQ(values[2], 0.3f);
    EXPECT_EQ(t.advance(1.0f), 0.3f) << "a finished tween stays on its target";

    eng::Tween down(200.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(down.advance(0.25f), 150.0f);
    // Overshooting the one-second length stops at the target instead of going below 0.
    EXPECT_EQ(down.advance(5.0f), 0.0f);

    eng::Tween instant(3.0f, 7.0f, 0.0f);
    // With no duration, a single advance of zero time already lands on the target.
    EXPECT_EQ(instant.advance(0.0f), 7.0f);
    EXPECT_TRUE(instant.finished());
}

struct TweenRunTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime("");
        host = rt->createObject("Host")->addComponent<Host>();
    }
    std::unique_ptr<eng::Runtime> rt;
    Host* host = nullptr;
    std::vector<float> steps;
    int done = 0;
};

TEST_F(TweenRunTest, RunsOnGameTimeCallingBackEachFrameAndEndingOnTheTarget) {
    eng::Tween::run(*host, "count", 0.0f, 200.0f, 0.5f, [&](float v) { steps.push_back(v); },
                    [&] { ++done; });
    test::runFrames(*rt, 40);
    // Rounding in the summed frame times may cost one extra frame, hence 30 or 31.
    ASSERT_GE(steps.size(), 30u);  // 0.5 s at 1/60 s a frame
    ASSERT_LE(steps.size(), 31u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
    EXPECT_EQ(steps.back(), 200.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenRunTest, StandsStillAtTimeScaleZeroAndGoesOnAfterwards) {
    eng::Tween::run(*host, "count", 0.0f, 10.0f, 1.0f, [&](float v) { steps.push_back(v); },
                    [&] { ++done; });
    test::runFrames(*rt, 10);
    size_t before = steps.size();
    float held = steps.back();
    rt->time().setTimeScale(0.0f);
    test::runFrames(*rt, 120);
    // 120 frames would be two seconds, enough to finish the tween if it ran on unscaled time.
    EXPECT_EQ(steps.size(), before) << "no steps while the game is paused";
    EXPECT_EQ(done, 0);
    rt->time().setTimeScale(1.0f);
    test::runFrames(*rt, 1);
    EXPECT_GT(steps.back(), held);
    test::runFrames(*rt, 120);
    EXPECT_EQ(steps.back(), 10.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenRunTest, StopsWithItsOwner) {
    eng::Tween::run(*host, "count", 0.0f, 10.0f, 1.0f, [&](float v) { steps.push_back(v); });
    test::runFrames(*rt, 2);
    rt->destroy(&host->gameObject());
    test::runFrames(*rt, 120);
    // Two frames ran before the owner was destroyed; one more step is tolerated, but not the sixty
    // or so of a full run.
    EXPECT_LE(steps.size(), 3u);
}

}  // namespace
