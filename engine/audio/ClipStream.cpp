#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace eng {
namespace {

/// What converting a 16-bit sample to a float multiplies by.
constexpr float kS16ToFloat = 1.0f / 32768.0f;
/// And what converting a float back to 16 bits multiplies by (rounding to the nearest).
constexpr float kFloatToS16 = 32767.0f;

std::int16_t clamped(int v) {
    return static_cast<std::int16_t>(std::clamp(v, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

}  // namespace

std::int16_t ClipStream::asMixed(std::int16_t sample) {
    // Sounds used to reach the mixer through a float and back, which leaves the loudest samples
    // a step quieter: kept, so that every sound is as it was.
    return static_cast<std::int16_t>(std::lrint(static_cast<float>(sample) * kS16ToFloat * kFloatToS16));
}

void ClipStream::mixInto(std::int16_t* out, std::size_t frames, int volume) {
    const std::vector<std::int16_t>& samples = *samples_;
    if (samples.empty()) return;
    for (std::size_t i = 0; i < frames; ++i) {
        if (position_ >= samples.size()) {
            if (!loop_) break;
            position_ = 0;
        }
        // Integer division: the fraction is dropped toward zero, as the mixer always did.
        const int s = asMixed(samples[position_++]) * volume / Mixer::kMaxVolume;
        out[2 * i] = clamped(out[2 * i] + s);
        out[2 * i + 1] = clamped(out[2 * i + 1] + s);
        ++played_;
    }
}

}  // namespace eng
