#pragma once
// A clock that stands still until told otherwise, for tests. Add it with
// `runtime.add<eng::Clock>(std::make_unique<eng::ManualClock>(t))` so that get<Clock>() finds it.
#include "engine/platform/Clock.h"

namespace eng {

class ManualClock : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint now() const override { return now_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    TimePoint now_;
};

}  // namespace eng
