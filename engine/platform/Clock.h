#pragma once
// The wall clock in UTC. Game code asks the runtime's Clock module for "now" so that tests can put
// a ManualClock in its place and walk across midnights and six-hour rests without waiting.
#include <chrono>

#include "engine/core/Subsystem.h"

namespace eng {

class Clock : public Subsystem {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// The current UTC time (the system clock; a ManualClock answers what it was set to).
    virtual TimePoint now() const { return std::chrono::system_clock::now(); }
};

}  // namespace eng
