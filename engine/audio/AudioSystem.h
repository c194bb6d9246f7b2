#pragma once
// The sound module: opens the mixer, makes clips from assets/sound/<name>.json on first use,
// and gives every audio source a mixer channel of its own, so that playing a source cuts off
// and restarts only that source's sound while different sources play over one another.
// Music sources follow the music volume, the others the effects volume.
//
// Without an open mixer (tests, a machine without sound) everything still works except that
// nothing is heard: clips are still made and sources still count their plays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Subsystem.h"

namespace eng {

class AudioSystem : public Subsystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChunkSize = 1024;

    explicit AudioSystem(std::string soundDir);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Opens SDL's audio and the mixer; false with a message when there is no sound device.
    bool open(std::string& error);
    bool isOpen() const { return open_; }

    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float v);
    void setEffectsVolume(float v);

    /// The clip of that name (made on first use); null with a logged message when it is missing
    /// or its parameters are wrong.
    const AudioClip* clip(const std::string& name);

    /// A channel for one source, kept until released.
    int acquireChannel();
    void releaseChannel(int channel);
    /// Starts the clip from its beginning on the channel, cutting off what played there.
    void play(int channel, const AudioClip& clip, float volume, bool loop, bool music);
    void stop(int channel);
    bool isPlaying(int channel) const;
    /// Why every channel holds: the application is in the background (or lost focus), or the
    /// game is paused. Sound comes back only when no reason is left, so a window that gets its
    /// focus back stays silent while its pause panel is still open.
    enum class Hold { Background, Game };
    void hold(Hold why, bool on);
    /// Application in the background: every channel holds; false resumes them.
    void pause(bool paused) { hold(Hold::Background, paused); }
    bool paused() const { return holds_ != 0; }

private:
    struct Channel {
        bool used = false;
        float volume = 1.0f;
        bool music = false;
        const AudioClip* clip = nullptr;
    };
    void applyVolume(int channel);

    std::string soundDir_;
    bool open_ = false;
    unsigned holds_ = 0;  // a bit per Hold
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<Channel> channels_;
};

}  // namespace eng
