// The mixer on plain buffers, beside what SDL itself makes of the same samples: a clip spread to
// both sides exactly as SDL converts mono to stereo, channels summed and clamped and scaled by
// their volumes exactly as SDL mixes (the way the game's sound was always mixed), a looping clip
// going on from its top without a gap across buffers of any size, a clip that runs dry or is
// stopped falling silent, and a held mixer keeping every clip's place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/ClipStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

using Samples = std::vector<std::int16_t>;

/// Every shape, noise included, loud enough that two of them together clamp; its length is a
/// multiple of sixteen samples, so SDL converts all of it in its main loop (its last few odd
/// samples would be truncated where the rest is rounded).
Samples loudClip() {
    eng::SynthParams params;
    std::string error;
    EXPECT_TRUE(eng::Synth::parse(eng::Json::parse(R"({"length": 0.04, "notes": [
        {"at": 0, "duration": 0.03, "waveform": "saw", "frequency": [200, 900], "noise": 0.4, "volume": 1.0},
        {"at": 0.01, "duration": 0.04, "waveform": "sine", "frequency": 3000, "volume": 0.9}]})"), params, error)) << error;
    Samples s = eng::Synth::render(params);
    s.resize(s.size() / 16 * 16);
    return s;
}

/// The mono samples as SDL makes them stereo (the conversion sounds went through on loading).
Samples sdlStereo(const Samples& mono) {
    SDL_AudioCVT cvt;
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, eng::Synth::kSampleRate, AUDIO_S16SYS, 2, eng::Synth::kSampleRate), 0);
    cvt.len = static_cast<int>(mono.size() * sizeof(std::int16_t));
    std::vector<Uint8> buf(static_cast<size_t>(cvt.len * cvt.len_mult));
    std::memcpy(buf.data(), mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = buf.data();
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    Samples out(static_cast<size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(out.data(), buf.data(), static_cast<size_t>(cvt.len_cvt));
    return out;
}

/// `frames` of the mixer's output, asked for in the uneven stretches a device may ask for.
Samples take(eng::Mixer& mixer, size_t frames) {
    static const size_t kStretches[] = {1, 7, 1024, 333, 4096, 2};
    Samples out(frames * 2);
    size_t at = 0;
    for (size_t i = 0; at < frames; ++i) {
        const size_t n = std::min(kStretches[i % std::size(kStretches)], frames - at);
        mixer.mix(out.data() + 2 * at, n);
        at += n;
    }
    return out;
}

bool silent(const Samples& s, size_t from = 0) {
    return std::all_of(s.begin() + static_cast<long>(from), s.end(), [](std::int16_t v) { return v == 0; });
}

TEST(MixerTest, AClipAtFullVolumeIsSdlsOwnStereoOfIt) {
    const Samples mono = loudClip();
    eng::Mixer mixer;
    mixer.ensureChannels(1);
    mixer.play(0, mono, eng::Mixer::kMaxVolume, false);
    EXPECT_EQ(take(mixer, mono.size()), sdlStereo(mono));
}

TEST(MixerTest, ChannelsAreScaledSummedAndClampedAsSdlMixes) {
    const Samples a = loudClip();
    const Samples b = a;  // the same sound on two sources: together they clamp
    struct Case {
        int volumeA, volumeB;
    } cases[] = {{128, 128}, {128, 0}, {64, 100}, {37, 128}, {1, 127}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volumes " << c.volumeA << ", " << c.volumeB);
        eng::Mixer mixer;
        mixer.ensureChannels(3);
        mixer.play(0, a, c.volumeA, false);
        mixer.play(2, b, c.volumeB, false);  // a channel left empty between them
        const Samples got = take(mixer, a.size());
        // SDL's mix of the two stereo sounds, channel after channel, onto silence.
        Samples want(a.size() * 2, 0);
        const int bytes = static_cast<int>(want.size() * sizeof(std::int16_t));
        auto* dst = reinterpret_cast<Uint8*>(want.data());
        Samples sa = sdlStereo(a), sb = sdlStereo(b);
        SDL_MixAudioFormat(dst, reinterpret_cast<const Uint8*>(sa.data()), AUDIO_S16SYS, static_cast<Uint32>(bytes), c.volumeA);
        SDL_MixAudioFormat(dst, reinterpret_cast<const Uint8*>(sb.data()), AUDIO_S16SYS, static_cast<Uint32>(bytes), c.volumeB);
        EXPECT_EQ(got, want);
        if (c.volumeA == 128 && c.volumeB == 128) {
            EXPECT_GT(std::count(got.begin(), got.end(), INT16_MAX) + std::count(got.begin(), got.end(), INT16_MIN), 10)
                << "the case meant to clamp does";
        }
    }
}

TEST(MixerTest, ALoopGoesOnFromItsTopWithoutAGap) {
    const Samples mono = loudClip();
    const Samples once = sdlStereo(mono);
    eng::Mixer mixer;
    mixer.ensureChannels(1);
    mixer.play(0, mono, eng::Mixer::kMaxVolume, true);
    const Samples got = take(mixer, mono.size() * 5 / 2);
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], once[i % once.size()]) << "sample " << i << " of 2.5 times the clip";
    EXPECT_TRUE(mixer.playing(0));
}

TEST(MixerTest, AClipThatRunsDryFallsSilentAndFreesItsChannel) {
    const Samples mono = {1000, -32768, 32767, 5, -5, -16543, 0, 16543};
    eng::Mixer mixer;
    mixer.ensureChannels(1);
    mixer.play(0, mono, eng::Mixer::kMaxVolume, false);
    Samples got(2 * 3 * mono.size());
    mixer.mix(got.data(), 3);  // part of the clip: still playing
    EXPECT_TRUE(mixer.playing(0));
    mixer.mix(got.data() + 6, 3 * mono.size() - 3);
    EXPECT_FALSE(mixer.playing(0)) << "a clip that does not loop ends with the buffer that holds its end";
    for (size_t i = 0; i < mono.size(); ++i) {
        EXPECT_EQ(got[2 * i], eng::ClipStream::asMixed(mono[i])) << "sample " << i;
        EXPECT_EQ(got[2 * i + 1], got[2 * i]) << "both sides alike";
    }
    EXPECT_EQ(got[4], 32767 - 1) << "the loudest sample a step quieter, as sounds always were";
    EXPECT_TRUE(silent(got, 2 * mono.size()));
    EXPECT_EQ(mixer.playingCount(), 0u);

    const Samples empty;
    mixer.play(0, empty, eng::Mixer::kMaxVolume, true);
    EXPECT_TRUE(silent(take(mixer, 16)));
    EXPECT_FALSE(mixer.playing(0)) << "an empty clip runs dry at once, looping or not";
}

TEST(MixerTest, StoppingAndPlayingAgainCutOffAndRestart) {
    const Samples mono = loudClip();
    const Samples once = sdlStereo(mono);
    eng::Mixer mixer;
    mixer.ensureChannels(2);
    mixer.play(0, mono, eng::Mixer::kMaxVolume, true);
    take(mixer, 100);
    mixer.stop(0);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_TRUE(silent(take(mixer, 200)));

    mixer.play(1, mono, eng::Mixer::kMaxVolume, false);
    take(mixer, 100);
    mixer.play(1, mono, eng::Mixer::kMaxVolume, false);
    const Samples again = take(mixer, mono.size());
    EXPECT_EQ(again, once) << "playing again starts from the top on the same channel, never a second sound";
}

TEST(MixerTest, HoldingKeepsEveryClipsPlaceAndVolumeChangesKeepItToo) {
    const Samples mono = loudClip();
    const Samples once = sdlStereo(mono);
    eng::Mixer mixer;
    mixer.ensureChannels(1);
    mixer.play(0, mono, eng::Mixer::kMaxVolume, false);
    Samples got = take(mixer, 300);
    mixer.hold(true);
    EXPECT_TRUE(silent(take(mixer, 500)));
    EXPECT_TRUE(mixer.playing(0)) << "a held clip is still playing";
    mixer.hold(false);
    const Samples rest = take(mixer, mono.size() - 300);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, once) << "the clip goes on where the hold found it";

    mixer.play(0, mono, eng::Mixer::kMaxVolume, false);
    const Samples first = take(mixer, 64);
    mixer.setVolume(0, 0);
    EXPECT_TRUE(silent(take(mixer, 64)));
    mixer.setVolume(0, eng::Mixer::kMaxVolume);
    const Samples next = take(mixer, 64);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), once.begin()));
    EXPECT_TRUE(std::equal(next.begin(), next.end(), once.begin() + 2 * 128)) << "a silent stretch still moves the clip on";
}

}  // namespace
