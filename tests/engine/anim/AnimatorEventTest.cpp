// Clip events: once per pass of their point, however the frames fall, and never on stopped time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimRig.h"

namespace {

using animtest::AnimRig;

// One row of the table below; expected counts the passes of a clip's event points in frame *
// frames seconds, so 10 frames of 0.3 s are 3 s and pass 0.5, 1.5 and 2.5.
struct PassCase {
    const char* state;
    float frame;   // seconds a frame advances
    int frames;
    int expected;  // "Ping" calls
    const char* why;
};

// GoogleTest finds this by its name and argument type, and prints the case readably instead of as
// raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.state << ": " << c.why; }

class EventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(EventPasses, FireOncePerPassOfTheirPoint) {
    const PassCase& c = GetParam();
    AnimRig rig;
    auto a = rig.actor("ticker");
    // The explicit time starts the clip at 0 in every row. The loop then calls advance directly,
    // past the runtime's own clock, so that a frame is exactly as long as the row says.
    a.animator->play(c.state, 0, 0.0f);
    for (int i = 0; i < c.frames; ++i) a.animator->advance(c.frame);
    EXPECT_EQ(a.probe->count("Ping"), c.expected) << c.why;
}

// Blip is a tenth of a second long, so its single 1 s frame holds ten whole passes, and the row
// fails if a frame fires an event at most once.
INSTANTIATE_TEST_SUITE_P(
    Table, EventPasses,
    ::testing::Values(
        PassCase{"Tick", 1.0f / 60.0f, 150, 3, "loop of 1 s, point 0.5, 2.5 s in small frames"},
        PassCase{"Tick", 0.3f, 10, 3, "frames of 0.3 s jump over the point each pass"},
        PassCase{"Tick", 0.5f, 6, 3, "frames that land exactly on the point count it once"},
        PassCase{"TickStart", 1.0f / 60.0f, 150, 3, "a point at 0 fires at the start and each wrap"},
        PassCase{"Hold", 1.0f / 60.0f, 180, 2, "a held clip passes its points once, its end included"},
        PassCase{"Hold", 5.0f, 1, 2, "one long frame over a held clip fires each point once"},
        PassCase{"Blip", 1.0f, 1, 10, "a clip shorter than the frame fires every pass"}));

TEST(AnimatorEvents, StoppedTimeFiresNothingAndResumesWhereItStood) {
    AnimRig rig;
    auto a = rig.actor("ticker");
    // Starting at 0.4 leaves the point at 0.5 just ahead: 120 frames on running time would reach
    // 2.4 and count two calls.
    a.animator->play("Tick", 0, 0.4f);
    rig.rt->time().setTimeScale(0.0f);
    test::runFrames(*rig.rt, 120);
    EXPECT_EQ(a.probe->count("Ping"), 0);
    EXPECT_FLOAT_EQ(a.animator->normalizedTime(), 0.4f);
    rig.rt->time().setTimeScale(1.0f);
    test::runFrames(*rig.rt, 7);  // 0.4 + 7/60 passes 0.5
    EXPECT_EQ(a.probe->count("Ping"), 1);
}

TEST(AnimatorEvents, AnAnimatorOnRealTimeRunsWhileTheGameIsStopped) {
    AnimRig rig;
    auto paused = rig.actor("ticker");
    auto overlay = rig.actor("ticker");
    // Both actors share one runtime and one stopped clock, so this flag is the only difference. 31
    // frames of 1/60 s reach 0.517, just past the point.
    overlay.animator->unscaledTime = true;
    rig.rt->time().setTimeScale(0.0f);
    test::runFrames(*rig.rt, 31);
    EXPECT_EQ(paused.probe->count("Ping"), 0);
    EXPECT_EQ(overlay.probe->count("Ping"), 1);
}

TEST(AnimatorEvents, RunOnTheFramesGameTime) {
    AnimRig rig;
    auto a = rig.actor("ticker");
    // Unplayed, the animator starts its default state "Tick" on the first frame.
    test::runFrames(*rig.rt, 29);  // 29/60 s: not yet at 0.5
    EXPECT_EQ(a.probe->count("Ping"), 0);
    test::runFrames(*rig.rt, 2);
    EXPECT_EQ(a.probe->count("Ping"), 1);
    // The clip stands at 31/60 s here. At double speed 30 frames add 1 s, which brings it to 1.517
    // and past the second point at 1.5.
    rig.rt->time().setTimeScale(2.0f);
    test::runFrames(*rig.rt, 30);  // one more second of game time
    EXPECT_EQ(a.probe->count("Ping"), 2);
}

TEST(AnimatorEvents, AnEventNamingAMissingOperationIsReportedOnceAndTheOthersStillFire) {
    AnimRig rig;
    auto a = rig.actor("ticker");
    eng::LogCapture log;
    a.animator->play("Stranger", 0, 0.0f);
    for (int i = 0; i < 30; ++i) a.animator->advance(0.1f);  // three passes
    EXPECT_EQ(a.probe->count("Ping"), 3);
    EXPECT_TRUE(log.contains("\"Nobody\"")) << log.text();
    EXPECT_TRUE(log.contains("Actor")) << log.text();
    // The two searches also agree when the name is absent, so this proves "once" only together
    // with the check above that the name is there.
    EXPECT_EQ(log.text().find("Nobody"), log.text().rfind("Nobody")) << "reported once: " << log.text();
}

TEST(AnimatorEvents, AHandlerThatPlaysAnotherStateEndsTheOldClipsEventsForTheFrame) {
    AnimRig rig;
    auto a = rig.actor("ticker");
    a.animator->play("Hold", 0, 0.0f);
    // The handler calls play while advance is still going through Hold's events. What is left of
    // the 2 s is not spent on Tick, which therefore still stands at 0 afterwards.
    a.probe->onPing = [&] { a.animator->play("Tick", 0, 0.0f); };
    a.animator->advance(2.0f);  // spans both of Hold's points; the first switches to Tick
    EXPECT_EQ(a.probe->count("Ping"), 1);
    EXPECT_EQ(a.animator->currentState(), "Tick");
    EXPECT_FLOAT_EQ(a.animator->normalizedTime(), 0.0f);
}

TEST(AnimatorEvents, AHandlerThatDeactivatesTheObjectStopsItsEvents) {
    AnimRig rig;
    auto a = rig.actor("ticker");
    a.animator->play("Blip", 0, 0.0f);
    a.probe->onPing = [&] { a.object->setActive(false); };
    test::runFrames(*rig.rt, 1);
    a.animator->advance(1.0f);  // ten passes in one frame; the first handler deactivates
    EXPECT_EQ(a.probe->count("Ping"), 1);
    // One second would be ten more passes of Blip if the module still advanced it.
    test::runFrames(*rig.rt, 60);  // the module skips an inactive animator
    EXPECT_EQ(a.probe->count("Ping"), 1);
}

}  // namespace
