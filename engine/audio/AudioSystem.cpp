#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

void put16(std::vector<Uint8>& b, Uint16 v) {
    b.push_back(static_cast<Uint8>(v & 0xFF));
    b.push_back(static_cast<Uint8>(v >> 8));
}
void put32(std::vector<Uint8>& b, Uint32 v) {
    put16(b, static_cast<Uint16>(v & 0xFFFF));
    put16(b, static_cast<Uint16>(v >> 16));
}

// The mixer converts a WAV to its own format on load, which spares us matching its sample format.
std::vector<Uint8> wavOf(const std::vector<std::int16_t>& samples) {
    std::vector<Uint8> b;
    Uint32 dataBytes = static_cast<Uint32>(samples.size() * 2);
    b.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) b.push_back(static_cast<Uint8>(c));
    put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<Uint8>(c));
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, Synth::kSampleRate);
    put32(b, Synth::kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<Uint8>(c));
    put32(b, dataBytes);
    for (std::int16_t s : samples) put16(b, static_cast<Uint16>(s));
    return b;
}

}  // namespace

float AudioClip::seconds() const { return static_cast<float>(samples.size()) / Synth::kSampleRate; }

AudioSystem::AudioSystem(std::string soundDir) : soundDir_(std::move(soundDir)) {}

AudioSystem::~AudioSystem() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c && c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioSystem::open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        error = std::string("no audio mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(static_cast<int>(std::max<size_t>(channels_.size(), 1)));
    // Clips made before the mixer opened get their mixer copy now.
    for (auto& [name, c] : clips_) {
        if (!c) continue;
        auto wav = wavOf(c->samples);
        c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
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
    const AudioClip* result = nullptr;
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
            c->samples = Synth::render(params);
            if (open_) {
                auto wav = wavOf(c->samples);
                c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
                if (!c->chunk) logLine(path + ": the mixer refused the sound: " + Mix_GetError());
            }
            result = c.get();
            clips_.emplace(name, std::move(c));
            return result;
        }
    }
    clips_.emplace(name, nullptr);  // reported once
    return nullptr;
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
    if (open_) Mix_AllocateChannels(static_cast<int>(channels_.size()));
    return static_cast<int>(channels_.size() - 1);
}

void AudioSystem::releaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    stop(channel);
    channels_[static_cast<size_t>(channel)] = Channel{};
}

void AudioSystem::applyVolume(int channel) {
    if (!open_) return;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    float v = c.volume * (c.music ? musicVolume_ : effectsVolume_);
    Mix_Volume(channel, static_cast<int>(std::lround(clampf(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioSystem::play(int channel, const AudioClip& clip, float volume, bool loop, bool music) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.volume = volume;
    c.music = music;
    c.clip = &clip;
    if (!open_ || !clip.chunk) return;
    applyVolume(channel);
    // Playing on the source's own channel halts what plays there and starts from the top.
    Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0);
    if (paused()) Mix_Pause(channel);
}

void AudioSystem::stop(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[static_cast<size_t>(channel)].clip = nullptr;
    if (open_) Mix_HaltChannel(channel);
}

bool AudioSystem::isPlaying(int channel) const {
    if (!open_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    return c.clip && c.clip->chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == c.clip->chunk;
}

void AudioSystem::hold(Hold why, bool on) {
    const bool was = paused();
    const unsigned bit = 1u << static_cast<unsigned>(why);
    holds_ = on ? holds_ | bit : holds_ & ~bit;
    if (!open_ || was == paused()) return;
    if (paused()) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace eng
