#pragma once
// Feeds a long clip (a tune) to the mixer a buffer at a time, so that the mixer never holds a
// whole copy of it in its own format: a 14 s tune is 1.2 MB as the synthesizer's mono samples
// and was 4.8 MB more as the mixer's stereo floats. The mixer plays a short silent chunk on the
// source's channel (looped) and calls fill() for each stretch of it; fill() writes the clip's
// samples there, converted to the mixer's format exactly as the mixer converts a loaded sound,
// from where the last stretch ended, and from the top again when a looping clip reaches its end
// (a seamless loop), or silence past the end of one that does not loop.
//
// fill() runs on the mixer's thread; the samples must stay as they are while a stream reads them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class ClipStream {
public:
    /// The mixer formats a stream can write; any other makes the clip a whole chunk as before.
    enum class Format { S16, F32 };

    ClipStream(const std::vector<std::int16_t>& samples, Format format, int channels, bool loop);

    /// Writes the next `bytes` of sound into `out` (whole sample frames of the mixer's format).
    void fill(void* out, int bytes);
    /// Sample frames written so far, loops counted.
    std::size_t written() const { return written_; }

private:
    const std::vector<std::int16_t>& samples_;
    Format format_;
    int channels_;
    bool loop_;
    std::size_t position_ = 0;  // the next sample of the clip to write
    std::size_t written_ = 0;
};

}  // namespace eng
