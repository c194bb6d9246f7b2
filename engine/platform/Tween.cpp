#include "engine/platform/Tween.h"

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Float frame deltas that should add up to the duration fall short by a hair (3 x 0.1f is less
// than 0.3f); a tween that is this close to its end has ended.
constexpr double kEndTolerance = 1e-5;

}  // namespace

float Tween::advance(float dt) {
    if (finished_) return value_;
    if (dt > 0.0f) elapsed_ += dt;
    if (seconds_ <= 0.0f || elapsed_ >= seconds_ - kEndTolerance) {
        finished_ = true;
        value_ = to_;
        return value_;
    }
    double t = elapsed_ / seconds_;
    value_ = static_cast<float>(from_ + (static_cast<double>(to_) - from_) * t);
    return value_;
}

void Tween::run(Component& owner, const std::string& name, float from, float to, float seconds,
                StepFn onStep, DoneFn onDone) {
    owner.startRoutine(name, routine(owner, Tween(from, to, seconds), std::move(onStep),
                                     std::move(onDone)));
}

Routine Tween::routine(Component& owner, Tween tween, StepFn onStep, DoneFn onDone) {
    if (tween.seconds_ <= 0.0f) {
        tween.advance(0.0f);
        if (onStep) onStep(tween.value());
    }
    while (!tween.finished()) {
        co_await NextFrame{};
        float before = tween.value();
        tween.advance(owner.time().deltaTime());
        // At time scale 0 nothing moved: no step to report.
        if (onStep && (tween.value() != before || tween.finished())) onStep(tween.value());
    }
    if (onDone) onDone();
}

}  // namespace eng
