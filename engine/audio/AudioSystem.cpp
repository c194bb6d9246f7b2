#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

// SDL's thread asks for each buffer of the device here.
void SDLCALL mixCallback(void* mixer, Uint8* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (Mixer::kOutputChannels * sizeof(std::int16_t));
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

float AudioClip::seconds() const { return static_cast<float>(frames) / Synth::kSampleRate; }

AudioSystem::AudioSystem(std::string soundDir) : soundDir_(std::move(soundDir)) {}

AudioSystem::~AudioSystem() {
    // The device's thread stops before the samples it reads go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    clips_.clear();  // waits for any tune still being made
}

bool AudioSystem::open(std::string& error) {
    if (device_ != 0) return true;
    if (!audioStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        audioStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::kOutputChannels;
    want.samples = kChunkSize;
    want.callback = mixCallback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No change allowed: SDL converts the mix to a device that differs, so the mixer has one
    // format to write.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // SDL's audio stays started until the system goes: stopping it here waits for its
        // device-watching thread (ALSA's sleeps 100 ms at a time), which held up the start of
        // every run on a machine without a sound device by ~100 ms.
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    mixer_.ensureChannels(channels_.size());
    mixer_.hold(paused());
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::setMusicVolume(float v) {
    musicVolume_ = clampf(v, 0.0f, 1.0f);
    for (size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

void AudioSystem::setEffectsVolume(float v) {
    effectsVolume_ = clampf(v, 0.0f, 1.0f);
    for (size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

const AudioClip* AudioSystem::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    return load(name, nullptr);
}

const AudioClip* AudioSystem::load(const std::string& name, std::vector<std::shared_ptr<Ahead>>* ahead) {
    std::string path = soundDir_ + "/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    SynthParams params;
    std::string error;
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
        logLine("bad sound name \"" + name + "\"");
    } else if (!in) {
        logLine(path + ": no such sound");
    } else {
        Json j = Json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            logLine(path + ": not valid JSON");
        } else if (!Synth::parse(j, params, error)) {
            logLine(path + ": " + error);
        } else {
            auto c = std::make_unique<AudioClip>();
            c->name = name;
            c->frames = Synth::frameCount(params);
            if (c->seconds() >= kWorkerSeconds) {
                c->making = std::async(std::launch::async, [params] { return Synth::render(params); });
            } else if (ahead) {
                auto job = std::make_shared<Ahead>();
                job->params = std::move(params);
                c->making = job->made.get_future();
                ahead_.emplace(c.get(), job);
                ahead->push_back(std::move(job));
            } else {
                c->samples = Synth::render(params);
            }
            const AudioClip* result = c.get();
            clips_.emplace(name, std::move(c));
            return result;
        }
    }
    clips_.emplace(name, nullptr);  // reported once
    return nullptr;
}

void AudioSystem::sceneLoaded(Runtime& runtime) {
    std::erase_if(aheadWorkers_, [](const std::future<void>& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    std::vector<std::shared_ptr<Ahead>> batch;
    for (const auto& object : runtime.objects())
        for (const auto& component : object->components())
            if (auto* source = dynamic_cast<const AudioSource*>(component.get());
                source && !source->clip.empty() && !clips_.count(source->clip))
                load(source->clip, &batch);
    if (batch.empty()) return;
    aheadWorkers_.push_back(std::async(std::launch::async, [batch = std::move(batch)] {
        for (const auto& job : batch)
            if (!job->taken.exchange(true)) job->made.set_value(Synth::render(job->params));
    }));
}

void AudioSystem::finish(AudioClip& c) {
    if (c.ready()) return;
    if (auto it = ahead_.find(&c); it != ahead_.end()) {
        const std::shared_ptr<Ahead> job = it->second;
        ahead_.erase(it);
        if (!job->taken.exchange(true)) {
            c.samples = Synth::render(job->params);
            c.making = {};
            return;
        }
    }
    c.samples = c.making.get();  // a worker has it: made, or made in a moment
}

void AudioSystem::waitUntilMade(const AudioClip& clip) {
    // The clip is one of ours (clip() handed it out); only its samples are not yet there.
    for (auto& [name, c] : clips_)
        if (c.get() == &clip) finish(*c);
}

void AudioSystem::endFrame(Runtime&) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& ch = channels_[i];
        if (!ch.pending || !ch.clip) continue;
        auto& clip = const_cast<AudioClip&>(*ch.clip);  // one of clips_, which the system owns
        if (!clip.ready() && clip.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        finish(clip);
        ch.pending = false;
        start(static_cast<int>(i));
    }
}

int AudioSystem::acquireChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].used) {
            channels_[i] = Channel{};
            channels_[i].used = true;
            return static_cast<int>(i);
        }
    channels_.push_back(Channel{});
    channels_.back().used = true;
    mixer_.ensureChannels(channels_.size());
    return static_cast<int>(channels_.size() - 1);
}

void AudioSystem::releaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    stop(channel);
    channels_[static_cast<size_t>(channel)] = Channel{};
}

int AudioSystem::mixerVolume(int channel) const {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    float v = c.volume * (c.music ? musicVolume_ : effectsVolume_);
    return static_cast<int>(std::lround(clampf(v, 0.0f, 1.0f) * Mixer::kMaxVolume));
}

void AudioSystem::applyVolume(int channel) { mixer_.setVolume(static_cast<size_t>(channel), mixerVolume(channel)); }

void AudioSystem::play(int channel, const AudioClip& clip, float volume, bool loop, bool music) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.volume = volume;
    c.music = music;
    c.clip = &clip;
    c.loop = loop;
    c.pending = false;
    if (device_ == 0) return;
    if (!clip.ready() && ahead_.count(&clip)) {
        finish(const_cast<AudioClip&>(clip));  // one of clips_, which the system owns
    } else if (!clip.ready()) {
        // What played on the channel stops now, as it would for a made clip.
        mixer_.stop(static_cast<size_t>(channel));
        c.pending = true;
        return;
    }
    start(channel);
}

void AudioSystem::start(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    // Playing on the source's own channel cuts off what plays there and starts from the top.
    mixer_.play(static_cast<size_t>(channel), c.clip->samples, mixerVolume(channel), c.loop);
}

void AudioSystem::stop(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[static_cast<size_t>(channel)].clip = nullptr;
    channels_[static_cast<size_t>(channel)].pending = false;
    mixer_.stop(static_cast<size_t>(channel));
}

bool AudioSystem::isPlaying(int channel) const {
    if (device_ == 0 || channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    if (c.clip && c.pending) return true;  // a tune on its way counts as started
    return c.clip && mixer_.playing(static_cast<size_t>(channel));
}

void AudioSystem::hold(Hold why, bool on) {
    const bool was = paused();
    const unsigned bit = 1u << static_cast<unsigned>(why);
    holds_ = on ? holds_ | bit : holds_ & ~bit;
    if (was != paused()) mixer_.hold(paused());
}

}  // namespace eng
