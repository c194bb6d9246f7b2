#pragma once
// A sound of a scene object: one clip (a name under assets/sound), its volume, whether it loops
// and whether it counts as music. Each source plays on a mixer channel of its own, so play()
// always starts the clip from its beginning, cutting off this source's earlier sound but never
// another source's. A source that is disabled or destroyed falls silent.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    /// Starts by itself when the scene starts (background music).
    bool playOnAwake = false;
    /// Follows the music volume rather than the effects volume.
    bool music = false;

    void play();
    void stop();
    bool isPlaying() const;
    /// How often play() started the clip (reports and tests).
    int playCount() const { return plays_; }

    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void report(Json& out) const override;

    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("music", &AudioSource::music)
            .op("Play", &AudioSource::play)
            .op("Stop", &AudioSource::stop);
    }

private:
    AudioSystem* system() const;
    int channel_ = -1;
    int plays_ = 0;
};

}  // namespace eng
