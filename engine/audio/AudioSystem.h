#pragma once
// The sound module: opens SDL's sound device with the game's own mixer (Mixer) behind it, makes
// clips from assets/sound/<name>.json (when a scene that names them is built, or on first use),
// and gives every audio source a mixer channel of its own, so that playing a source cuts off and
// restarts only that source's sound while different sources play over one another. Music
// sources follow the music volume, the others the effects volume. The mixer plays each clip from
// the synthesizer's own samples, mono as they are made.
//
// A tune (a clip of kWorkerSeconds or more) is made on a worker thread, so the first frames do
// not wait for it. A tune played before it is made counts as playing and starts, from its top,
// at the end of the first frame that finds it made (a frame or two later).
//
// The effects a scene's sources play are made ahead too, one after another on a worker started
// when the scene is built, so that the game's first jump or coin does not make its sound on the
// main thread. An effect played before the worker has reached it is made there and then, and
// sounds at once as an effect always has (one the worker is making at that moment is waited for:
// at most the making of one effect, a few milliseconds for the longest).
//
// Without a sound device (tests, a machine without sound) everything still works except that
// nothing is heard: clips are still made and sources still count their plays.
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Subsystem.h"

namespace eng {

class AudioSystem : public Subsystem {
public:
    /// The sound device's rate: the synthesizer's, so no clip is ever resampled by the game.
    static constexpr int kFrequency = Synth::kSampleRate;
    /// Sample frames the device asks the mixer for at a time (about 23 ms).
    static constexpr int kChunkSize = 1024;
    /// A clip at least this long is a tune: made on a worker. Made on the main thread, a 14 s
    /// tune held the game up ~20 ms; an effect (a fraction of a second, made in well under a
    /// millisecond) is made at once so that it sounds the moment it is played.
    static constexpr float kWorkerSeconds = 2.0f;

    explicit AudioSystem(std::string soundDir);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Opens SDL's audio and its sound device (16-bit stereo at kFrequency, which SDL converts
    /// to whatever the device takes); false with a message when there is no sound device.
    bool open(std::string& error);
    bool isOpen() const { return device_ != 0; }

    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float v);
    void setEffectsVolume(float v);

    /// The clip of that name (read on first use; its samples may still be coming from a
    /// worker); null with a logged message when it is missing or its parameters are wrong.
    const AudioClip* clip(const std::string& name);
    /// Waits until the clip's samples are made (a test that reads them; playing never waits).
    void waitUntilMade(const AudioClip& clip);

    /// After each scene is built: starts making the sounds its audio sources name that are not
    /// made yet (each tune on a worker of its own, the effects together on another).
    void sceneLoaded(Runtime& runtime) override;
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
    /// What the sound device plays from (tests look at its channels and mix from it).
    Mixer& mixer() { return mixer_; }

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
    /// The channel's volume in the mixer's steps: its source's volume times the music or
    /// effects volume.
    int mixerVolume(int channel) const;
    void applyVolume(int channel);
    /// An effect a worker makes ahead. Whoever takes it first makes it: the worker, or a play
    /// that finds it not yet made (the main thread then does not wait behind the others).
    struct Ahead {
        SynthParams params;
        std::promise<std::vector<std::int16_t>> made;
        std::atomic<bool> taken{false};
    };
    /// Reads the clip's file and starts making it: a tune on a worker, an effect into `ahead`
    /// when given, otherwise at once. Null (reported once) when it cannot be made.
    const AudioClip* load(const std::string& name, std::vector<std::shared_ptr<Ahead>>* ahead);
    /// Moves a worker's finished samples into the clip (an effect not taken yet: made here).
    void finish(AudioClip& clip);
    /// Hands the channel's clip to the mixer.
    void start(int channel);

    std::string soundDir_;
    /// SDL's id of the open sound device; 0 while there is none.
    std::uint32_t device_ = 0;
    /// SDL's audio was started (by open, even when no device could be opened).
    bool audioStarted_ = false;
    Mixer mixer_;
    unsigned holds_ = 0;  // a bit per Hold
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::vector<Channel> channels_;
    /// The effects made ahead whose samples are not in their clip yet.
    std::map<const AudioClip*, std::shared_ptr<Ahead>> ahead_;
    /// The workers making scenes' effects (waited for when the system goes).
    std::vector<std::future<void>> aheadWorkers_;
};

}  // namespace eng
