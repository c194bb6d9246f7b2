#pragma once
// A value that moves evenly from `from` to `to` over `seconds` of game time, with a callback at
// each step. Counters that roll up (coins, gifts) use it. It advances by the game delta, so it
// stands still while the time scale is 0, and its last step gives exactly `to`, never a float
// that merely comes close.
//
//   eng::Tween::run(*this, "coins", 0.0f, 200.0f, 1.0f, [this](float v) { show(int(v)); });
#include <functional>
#include <string>

#include "engine/time/Routine.h"

namespace eng {

class Component;

class Tween {
public:
    using StepFn = std::function<void(float value)>;
    using DoneFn = std::function<void()>;

    Tween(float from, float to, float seconds) : from_(from), to_(to), seconds_(seconds) {}

    /// Moves on by `dt` game seconds and returns the new value (exactly `to` once finished).
    float advance(float dt);
    float value() const { return value_; }
    bool finished() const { return finished_; }

    /// Runs a tween as a routine of `owner` (named, so it can be stopped, and gone with the
    /// owner): `onStep` once a frame with the new value, the last call with exactly `to`, then
    /// `onDone`. A duration of 0 or less steps once, straight to `to`.
    static void run(Component& owner, const std::string& name, float from, float to, float seconds,
                    StepFn onStep, DoneFn onDone = {});

private:
    static Routine routine(Component& owner, Tween tween, StepFn onStep, DoneFn onDone);

    float from_;
    float to_;
    float seconds_;
    double elapsed_ = 0.0;
    float value_ = from_;
    bool finished_ = false;
};

}  // namespace eng
