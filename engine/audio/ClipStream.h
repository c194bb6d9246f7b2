#pragma once
// One clip playing on a mixer channel: reads the clip's mono samples from where the last buffer
// ended and adds them to both sides of the mixer's 16-bit stereo buffer, so that no channel ever
// holds a copy of its clip in another format (a 14 s tune is 1.2 MB as the synthesizer makes
// it, and would be 2.4 MB more as 16-bit stereo). A looping clip goes on from its top without a
// gap; one that does not loop runs dry at its end, and the mixer then stops its channel.
//
// Each sample is added as the game's sound has always been mixed: made a step quieter at the
// very loudest (the 16-bit sample through a float and back, as sounds were once converted on
// loading), scaled by the channel's volume out of Mixer::kMaxVolume with the fraction dropped,
// and clamped to 16 bits after the addition.
//
// mixInto() runs on the sound device's thread; the samples must stay as they are meanwhile.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class ClipStream {
public:
    ClipStream(const std::vector<std::int16_t>& samples, bool loop) : samples_(&samples), loop_(loop) {}

    /// Adds the next `frames` sample frames of the clip, at `volume`, to the stereo buffer `out`
    /// (2 × frames samples); past the end of a clip that does not loop it adds nothing.
    void mixInto(std::int16_t* out, std::size_t frames, int volume);
    /// A clip that does not loop has been played to its end (an empty one at once).
    bool dry() const { return !loop_ ? position_ >= samples_->size() : samples_->empty(); }
    /// Sample frames played so far, loops counted.
    std::size_t played() const { return played_; }

    /// A sample as the mixer adds it at full volume.
    static std::int16_t asMixed(std::int16_t sample);

private:
    const std::vector<std::int16_t>* samples_;
    bool loop_;
    std::size_t position_ = 0;  // the next sample of the clip to play
    std::size_t played_ = 0;
};

}  // namespace eng
