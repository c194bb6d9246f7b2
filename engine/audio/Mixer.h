#pragma once
// The game's mixer, on plain buffers: a set of channels, each playing at most one clip (a
// ClipStream) at its own volume, summed into the 16-bit stereo buffer the sound device asks for.
// It mixes as the game's sound has always been mixed: each channel's sample scaled by its volume
// out of kMaxVolume (truncated), then added to what the channels before it left there, clamped
// to 16 bits at each addition, channels in their order. A channel whose clip does not loop stops
// when the clip runs dry. While held, the mixer puts out silence and every clip keeps its place.
//
// mix() runs on the sound device's thread, everything else on the main thread: each call takes
// the mixer's lock, so a change lands between two of the device's buffers. The samples a channel
// plays must stay as they are until the channel stops or plays something else.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/ClipStream.h"

namespace eng {

class Mixer {
public:
    /// Full volume: a sample goes out as it is.
    static constexpr int kMaxVolume = 128;
    /// Samples a frame of the output holds (left, right).
    static constexpr int kOutputChannels = 2;

    /// Channels are numbered from 0; more are added, never taken away.
    void ensureChannels(std::size_t count);
    std::size_t channels() const;

    /// Starts the mono samples from their beginning on the channel, cutting off what played there.
    void play(std::size_t channel, const std::vector<std::int16_t>& samples, int volume, bool loop);
    void stop(std::size_t channel);
    /// 0..kMaxVolume; takes effect from the next buffer, the clip keeps its place.
    void setVolume(std::size_t channel, int volume);
    /// Playing, or held with a clip left to play.
    bool playing(std::size_t channel) const;
    /// Channels that are playing (or held with a clip left to play).
    std::size_t playingCount() const;
    void hold(bool on);

    /// Fills `frames` stereo frames (2 × frames samples) with the channels' sum.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Channel {
        std::optional<ClipStream> stream;
        int volume = kMaxVolume;
    };
    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    bool held_ = false;
};

}  // namespace eng
