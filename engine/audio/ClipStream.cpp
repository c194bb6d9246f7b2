#include "engine/audio/ClipStream.h"

#include <cmath>

namespace eng {
namespace {

/// What the mixer's own conversion of a 16-bit sample to a float multiplies by.
constexpr float kS16ToFloat = 1.0f / 32768.0f;
/// And what it multiplies a float by on the way back to 16 bits (rounding to the nearest).
constexpr float kFloatToS16 = 32767.0f;

}  // namespace

ClipStream::ClipStream(const std::vector<std::int16_t>& samples, Format format, int channels, bool loop)
    : samples_(samples), format_(format), channels_(channels < 1 ? 1 : channels), loop_(loop) {}

void ClipStream::fill(void* out, int bytes) {
    const std::size_t sampleBytes = format_ == Format::S16 ? sizeof(std::int16_t) : sizeof(float);
    const std::size_t frames = bytes <= 0 ? 0 : static_cast<std::size_t>(bytes) / (sampleBytes * channels_);
    auto* s16 = static_cast<std::int16_t*>(out);
    auto* f32 = static_cast<float*>(out);
    for (std::size_t i = 0; i < frames; ++i) {
        if (position_ >= samples_.size() && loop_) position_ = 0;
        const std::int16_t v = position_ < samples_.size() ? samples_[position_] : 0;
        ++position_;
        // The mixer made a loaded 16-bit sound stereo through floats and back, which leaves the
        // loudest samples a step quieter: the stream does the same, so the tune is as it was.
        const float f = static_cast<float>(v) * kS16ToFloat;
        const auto back = static_cast<std::int16_t>(std::lrint(f * kFloatToS16));
        for (int c = 0; c < channels_; ++c) {
            if (format_ == Format::S16) *s16++ = back;
            else *f32++ = f;
        }
    }
    written_ += frames;
}

}  // namespace eng
