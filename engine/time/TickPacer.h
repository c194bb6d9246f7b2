#pragma once
// Paces the simulation's fixed ticks to real time in a window. Each displayed frame tells the
// pacer how much real time went by; it answers how many ticks to play now: none on a screen
// faster than 60 Hz between ticks, several on a slower one. Real time a little short of a
// tick counts as one (a 59.9 Hz screen still plays one tick a frame instead of 0 and then 2),
// and what goes beyond the cap after a stall (a breakpoint, a dragged window) is dropped: the
// game slows down for that moment rather than rushing through seconds of play unseen.
namespace eng {

class TickPacer {
public:
    /// Most ticks one displayed frame plays (0.1 s of game).
    static constexpr int kMaxTicksPerFrame = 6;
    /// Real time this much short of a tick already plays it; the debt is paid next frame.
    static constexpr double kEarlyTolerance = 0.002;

    explicit TickPacer(double tickSeconds);

    /// Ticks to play for `realSeconds` more of real time.
    int ticksFor(double realSeconds);
    /// Forgets what is owed (time spent in the background is not played).
    void reset() { owed_ = 0.0; }
    /// Real time owed that is not yet a tick (may be a little below 0 after an early tick).
    double owed() const { return owed_; }

private:
    double tick_;
    double owed_ = 0.0;
};

}  // namespace eng
