#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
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

Mix_Chunk* chunkOf(const std::vector<std::int16_t>& samples) {
    auto wav = wavOf(samples);
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

// The mixer's thread calls these for a streamed tune's channel; the stream goes when the
// channel stops (halted, finished or played again).
void SDLCALL fillStream(int, void* stream, int bytes, void* state) { static_cast<ClipStream*>(state)->fill(stream, bytes); }
void SDLCALL endStream(int, void* state) { delete static_cast<ClipStream*>(state); }

}  // namespace

float AudioClip::seconds() const { return static_cast<float>(frames) / Synth::kSampleRate; }

AudioSystem::AudioSystem(std::string soundDir) : soundDir_(std::move(soundDir)) {}

AudioSystem::~AudioSystem() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c && c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();  // waits for any tune still being made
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
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    canStream_ = frequency == Synth::kSampleRate && channels > 0 && (format == AUDIO_S16SYS || format == AUDIO_F32SYS);
    streamFormat_ = format == AUDIO_F32SYS ? ClipStream::Format::F32 : ClipStream::Format::S16;
    streamChannels_ = channels;
    Mix_AllocateChannels(static_cast<int>(std::max<size_t>(channels_.size(), 1)));
    // Clips made before the mixer opened get their mixer copy now (tunes still being made, when
    // they are).
    for (auto& [name, c] : clips_)
        if (c && c->ready()) makeChunk(*c);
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
            c->frames = Synth::frameCount(params);
            if (c->seconds() >= kWorkerSeconds) {
                c->making = std::async(std::launch::async, [params] { return Synth::render(params); });
            } else {
                c->samples = Synth::render(params);
                makeChunk(*c);
            }
            result = c.get();
            clips_.emplace(name, std::move(c));
            return result;
        }
    }
    clips_.emplace(name, nullptr);  // reported once
    return nullptr;
}

void AudioSystem::makeChunk(AudioClip& c) {
    if (!open_ || c.chunk) return;
    if (canStream_ && c.seconds() >= kWorkerSeconds) {
        const size_t bytes = static_cast<size_t>(kStreamFrames) * static_cast<size_t>(streamChannels_) *
                             (streamFormat_ == ClipStream::Format::F32 ? sizeof(float) : sizeof(std::int16_t));
        c.silence.assign(bytes, 0);
        c.chunk = Mix_QuickLoad_RAW(c.silence.data(), static_cast<Uint32>(bytes));
        c.streamed = c.chunk != nullptr;
    } else {
        c.chunk = chunkOf(c.samples);
    }
    if (!c.chunk) logLine(soundDir_ + "/" + c.name + ".json: the mixer refused the sound: " + Mix_GetError());
}

void AudioSystem::finish(AudioClip& c) {
    if (c.ready()) return;
    c.samples = c.making.get();
    makeChunk(c);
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
    c.loop = loop;
    c.pending = false;
    if (!open_) return;
    if (!clip.ready()) {
        // What played on the channel stops now, as it would for a made clip.
        Mix_HaltChannel(channel);
        c.pending = true;
        return;
    }
    start(channel);
}

void AudioSystem::start(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    const AudioClip& clip = *c.clip;
    if (!clip.chunk) return;
    applyVolume(channel);
    // Playing on the source's own channel halts what plays there and starts from the top.
    int loops = c.loop ? -1 : 0;
    if (clip.streamed) {
        // The stream is in place before the silence starts, so the tune's first sample is the
        // channel's first; a tune that does not loop plays enough silence to cover it, then ends.
        Mix_HaltChannel(channel);
        Mix_UnregisterAllEffects(channel);
        auto* stream = new ClipStream(clip.samples, streamFormat_, streamChannels_, c.loop);
        if (!Mix_RegisterEffect(channel, fillStream, endStream, stream)) {
            delete stream;
            logLine(clip.name + ": the mixer refused the stream: " + Mix_GetError());
            return;
        }
        if (!c.loop) loops = static_cast<int>((clip.frames + kStreamFrames - 1) / kStreamFrames) - 1;
    }
    Mix_PlayChannel(channel, clip.chunk, loops);
    if (paused()) Mix_Pause(channel);
}

void AudioSystem::stop(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[static_cast<size_t>(channel)].clip = nullptr;
    channels_[static_cast<size_t>(channel)].pending = false;
    if (open_) Mix_HaltChannel(channel);
}

bool AudioSystem::isPlaying(int channel) const {
    if (!open_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    if (c.clip && c.pending) return true;  // a tune on its way counts as started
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
