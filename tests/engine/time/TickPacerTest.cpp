// How many fixed ticks a window plays per displayed frame on screens of every rate, with the
// frame times a real screen gives (a little early or late), and after a stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/time/TickPacer.h"
#include "engine/time/Time.h"

namespace {

constexpr double kTick = eng::Time::kTick;

std::vector<int> ticksOver(const std::vector<double>& frames) {
    eng::TickPacer p(kTick);
    std::vector<int> out;
    for (double f : frames) out.push_back(p.ticksFor(f));
    return out;
}

TEST(TickPacer, ScreensOfEveryRatePlaySixtyTicksASecond) {
    const struct {
        const char* what;
        double hz;
        double jitter;  // each frame alternately this much early and late
        int most;       // ticks a frame may play at most
    } screens[] = {
        {"30 Hz", 30.0, 0.0, 2},    {"50 Hz", 50.0, 0.0, 2},  {"59.3 Hz", 59.3, 0.0, 2},
        {"60 Hz", 60.0, 0.0, 1},    {"60 Hz, jittery", 60.0, 0.0015, 1},
        {"75 Hz", 75.0, 0.0, 1},    {"120 Hz", 120.0, 0.0, 1}, {"144 Hz", 144.0, 0.0, 1},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        const int frames = static_cast<int>(s.hz * 10);  // ten seconds
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) times.push_back(1.0 / s.hz + (i % 2 ? s.jitter : -s.jitter));
        const std::vector<int> ticks = ticksOver(times);
        EXPECT_NEAR(std::accumulate(ticks.begin(), ticks.end(), 0), 600, 1);
        EXPECT_LE(*std::max_element(ticks.begin(), ticks.end()), s.most);
        if (s.hz == 60.0) {
            EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 0), 0) << "one tick every frame, not 0 and then 2";
        }
    }
}

TEST(TickPacer, AStallPlaysAtMostTheCapAndForgetsTheRest) {
    eng::TickPacer p(kTick);
    EXPECT_EQ(p.ticksFor(2.0), eng::TickPacer::kMaxTicksPerFrame);
    EXPECT_EQ(p.ticksFor(kTick), 1) << "after the stall the game goes on at its pace";
    EXPECT_EQ(p.ticksFor(0.0), 0);
    EXPECT_EQ(p.ticksFor(-1.0), 0) << "a clock that went back plays nothing";
    p.ticksFor(kTick / 2);
    p.reset();
    EXPECT_EQ(p.ticksFor(kTick / 2), 0) << "what was owed before the reset is gone";
}

}  // namespace
