/*
 * Forwards play and stop requests to the AudioSystem on one mixer channel, acquired at the first
 * play that finds its clip and kept through stops until the component is destroyed. Without an
 * AudioSystem nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace eng {

AudioSystem* AudioSource::system() const { return runtime().get<AudioSystem>(); }

void AudioSource::play() {
    // Counted before the checks, so runs without sound report the same plays.
    ++plays_;
    AudioSystem* sys = system();
    if (!sys || clip.empty()) return;
    const AudioClip* c = sys->clip(clip);
    if (!c) return;
    if (channel_ < 0) channel_ = sys->acquireChannel();
    sys->play(channel_, *c, volume, loop, music);
}

void AudioSource::stop() {
    if (AudioSystem* sys = system(); sys && channel_ >= 0) sys->stop(channel_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = system();
    return sys && channel_ >= 0 && sys->isPlaying(channel_);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (AudioSystem* sys = system(); sys && channel_ >= 0) sys->releaseChannel(channel_);
    // Back to -1, so later calls cannot reach a channel that another source may now hold.
    channel_ = -1;
}

void AudioSource::report(Json& out) const {
    if (plays_ > 0) out["plays"] = plays_;
}

}  // namespace eng
