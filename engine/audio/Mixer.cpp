/*
 * Each channel's optional stream is the whole of its playing state: play() fills it, stop()
 * empties it, and mix() empties it once the clip has run dry, so the playing queries only look at
 * whether it is there. Calls naming a channel beyond those made by ensureChannels() do nothing, or
 * answer false.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace eng {

void Mixer::ensureChannels(std::size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channels_.size() < count) channels_.resize(count);
}

std::size_t Mixer::channels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_.size();
}

void Mixer::play(std::size_t channel, const std::vector<std::int16_t>& samples, int volume, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channel >= channels_.size()) return;
    channels_[channel].stream.emplace(samples, loop);
    channels_[channel].volume = std::clamp(volume, 0, kMaxVolume);
}

void Mixer::stop(std::size_t channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channel < channels_.size()) channels_[channel].stream.reset();
}

void Mixer::setVolume(std::size_t channel, int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channel < channels_.size()) channels_[channel].volume = std::clamp(volume, 0, kMaxVolume);
}

bool Mixer::playing(std::size_t channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channel < channels_.size() && channels_[channel].stream.has_value();
}

std::size_t Mixer::playingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.stream.has_value(); }));
}

void Mixer::hold(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = on;
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    std::memset(out, 0, frames * kOutputChannels * sizeof(std::int16_t));
    std::lock_guard<std::mutex> lock(mutex_);
    // The buffer is already silent here. Returning before the loop leaves every position alone,
    // and no stream is dropped.
    if (held_) return;
    for (Channel& c : channels_) {
        if (!c.stream) continue;
        c.stream->mixInto(out, frames, c.volume);
        // Checked straight after mixing: a 1500-sample clip in 1024-frame buffers gives 1024, then
        // 476, and frees its channel in that second call.
        if (c.stream->dry()) c.stream.reset();
    }
}

}  // namespace eng
