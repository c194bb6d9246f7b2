#pragma once
// The wall clock of a run whose time a test fixes (--clock): it starts at a given UTC moment and
// moves on with the run's real time (exactly 1/60 s a frame headless), so timed sequences and
// the clock stay in step; an input script can set it or move it on at once, to cross a midnight
// or a six-hour rest without waiting. Nothing else ever moves it.
#include "engine/platform/Clock.h"
#include "engine/platform/ClockText.h"
#include "engine/time/Time.h"

namespace eng {

class ScriptClock : public Clock {
public:
    ScriptClock(const Time& time, ClockMoment start) : time_(time), base_(start) {}

    TimePoint now() const override {
        using namespace std::chrono;
        const auto real = duration_cast<milliseconds>(duration<double>(time_.realtime() - realAtBase_));
        return time_point_cast<TimePoint::duration>(base_ + real);
    }
    /// From now on the clock reads `moment` (later or earlier: a device clock can be set back).
    void set(ClockMoment moment) {
        base_ = moment;
        realAtBase_ = time_.realtime();
    }
    void moveOn(std::chrono::milliseconds step) {
        set(std::chrono::time_point_cast<std::chrono::milliseconds>(now()) + step);
    }

private:
    const Time& time_;
    ClockMoment base_;
    double realAtBase_ = 0.0;
};

}  // namespace eng
