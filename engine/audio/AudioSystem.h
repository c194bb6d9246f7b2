#pragma once
// The sound module: opens the mixer, makes clips from assets/sound/<name>.json on first use,
// and gives every audio source a mixer channel of its own, so that playing a source cuts off
// and restarts only that source's sound while different sources play over one another.
// Music sources follow the music volume, the others the effects volume.
//
// A tune (a clip of kWorkerSeconds or more) is made on a worker thread, so the first frames do
// not wait for it, and is streamed to the mixer (ClipStream) rather than held whole in the
// mixer's format. A tune played before it is made counts as playing and starts, from its top,
// at the end of the first frame that finds it made (a frame or two later).
//
// Without an open mixer (tests, a machine without sound) everything still works except that
// nothing is heard: clips are still made and sources still count their plays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"
#include "engine/core/Subsystem.h"

namespace eng {

class AudioSystem : public Subsystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChunkSize = 1024;
    /// A clip at least this long is a tune: made on a worker and streamed. Made on the main
    /// thread, a 14 s tune held the game up ~20 ms and then 4.8 MB in the mixer's format; an
    /// effect (a fraction of a second, made in well under a millisecond) is made at once so that
    /// it sounds the moment it is played.
    static constexpr float kWorkerSeconds = 2.0f;
    /// Sample frames in a streamed tune's silent chunk (the stretch the mixer loops and the
    /// stream writes over; about 93 ms).
    static constexpr int kStreamFrames = 4096;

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

    /// The clip of that name (made on first use; a tune's samples may still be coming); null
    /// with a logged message when it is missing or its parameters are wrong.
    const AudioClip* clip(const std::string& name);
    /// Waits until the clip's samples are made (a test that reads them; playing never waits).
    void waitUntilMade(const AudioClip& clip);

    /// Starts the tunes that were played before they were made, once they are.
    void endFrame(Runtime&) override;

    /// A channel for one source, kept until released.
    int acquireChannel();
    void releaseChannel(int channel);
    /// Starts the clip from its beginning on the channel, cutting off what played there (a tune
    /// still being made: as soon as it is made).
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
        bool loop = false;
        /// Played while its tune was still being made: starts when endFrame finds it made.
        bool pending = false;
    };
    void applyVolume(int channel);
    /// Moves a worker's finished samples into the clip and gives it its mixer chunk.
    void finish(AudioClip& clip);
    /// The mixer's chunk of a made clip (a streamed tune's silence, or the whole sound).
    void makeChunk(AudioClip& clip);
    /// Hands the channel's clip to the mixer.
    void start(int channel);

    std::string soundDir_;
    bool open_ = false;
    unsigned holds_ = 0;  // a bit per Hold
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<Channel> channels_;
    /// The mixer's format when a tune can be streamed into it (16-bit or float at the
    /// synthesizer's rate); otherwise tunes are whole chunks as effects are.
    bool canStream_ = false;
    ClipStream::Format streamFormat_ = ClipStream::Format::S16;
    int streamChannels_ = 2;
};

}  // namespace eng
