/*
 * Turns uneven real time into whole ticks, carrying the remainder from call to call in one running
 * debt.
 */
#include "engine/time/TickPacer.h"

#include <cmath>

namespace eng {

TickPacer::TickPacer(double tickSeconds) : tick_(tickSeconds) {}

int TickPacer::ticksFor(double realSeconds) {
    if (realSeconds > 0.0) owed_ += realSeconds;
    int ticks = static_cast<int>(std::floor((owed_ + kEarlyTolerance) / tick_));
    if (ticks <= 0) return 0;
    if (ticks > kMaxTicksPerFrame) {
        owed_ = 0.0;
        return kMaxTicksPerFrame;
    }
    // May go below 0: with 1/60 s ticks, 0.015 s owed plus the tolerance plays one tick and leaves
    // about -0.0017.
    owed_ -= ticks * tick_;
    return ticks;
}

}  // namespace eng
