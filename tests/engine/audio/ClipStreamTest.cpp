// A tune streamed to the mixer sounds exactly as the whole sound the mixer used to hold: byte for
// byte what the mixer's own loading makes of the same samples, across buffers of any size, from
// the top again without a gap when it loops and silent past its end when it does not. And a tune
// played before its worker has made it starts once it is made, unless it was stopped meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <algorithm>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"
#include "engine/audio/OpenMixerTest.h"

namespace {

/// What the mixer made of samples when it held a whole copy: its bytes in the mixer's format.
std::vector<Uint8> mixerCopy(const std::vector<std::int16_t>& samples) {
    std::vector<Uint8> wav(44 + samples.size() * 2);
    auto put = [&](size_t at, Uint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav[at + static_cast<size_t>(i)] = static_cast<Uint8>(v >> (8 * i));
    };
    std::memcpy(wav.data(), "RIFF", 4);
    put(4, static_cast<Uint32>(36 + samples.size() * 2), 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, eng::Synth::kSampleRate, 4);
    put(28, eng::Synth::kSampleRate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(wav.data() + 36, "data", 4);
    put(40, static_cast<Uint32>(samples.size() * 2), 4);
    for (size_t i = 0; i < samples.size(); ++i) put(44 + 2 * i, static_cast<Uint16>(samples[i]), 2);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return {};
    std::vector<Uint8> bytes(chunk->abuf, chunk->abuf + chunk->alen);
    Mix_FreeChunk(chunk);
    return bytes;
}

struct ClipStreamTest : audiotest::OpenMixerTest {
    void SetUp() override {
        OpenMixerTest::SetUp();
        if (IsSkipped()) return;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (frequency != eng::Synth::kSampleRate || (format != AUDIO_S16SYS && format != AUDIO_F32SYS))
            GTEST_SKIP() << "the mixer's format is one tunes are not streamed in";
    }
    eng::ClipStream stream(const std::vector<std::int16_t>& samples, bool loop) const {
        return eng::ClipStream(samples, format == AUDIO_F32SYS ? eng::ClipStream::Format::F32 : eng::ClipStream::Format::S16,
                               channels, loop);
    }
    /// `bytes` of the stream, taken in the uneven stretches the mixer may ask for.
    static std::vector<Uint8> take(eng::ClipStream& s, size_t bytes, size_t frameBytes) {
        static const size_t kStretches[] = {1, 7, 1024, 333, 4096, 2};
        std::vector<Uint8> out(bytes);
        size_t at = 0;
        for (size_t i = 0; at < bytes; ++i) {
            size_t n = std::min(kStretches[i % std::size(kStretches)] * frameBytes, bytes - at);
            s.fill(out.data() + at, static_cast<int>(n));
            at += n;
        }
        return out;
    }
    size_t frameBytes() const { return static_cast<size_t>(channels) * (format == AUDIO_F32SYS ? 4 : 2); }

    int frequency = 0, channels = 0;
    Uint16 format = 0;
};

TEST_F(ClipStreamTest, ALoopingStreamIsTheMixersCopyOverAndOverWithoutAGap) {
    // A short clip of every shape, noise included, so that a wrong sample anywhere shows. Its
    // length is a multiple of four samples: the mixer converts the last odd few one by one,
    // truncating where it otherwise rounds (a step of 65536 on the tune's last sample).
    eng::SynthParams params;
    std::string error;
    ASSERT_TRUE(eng::Synth::parse(eng::Json::parse(R"({"length": 0.04, "notes": [
        {"at": 0, "duration": 0.03, "waveform": "saw", "frequency": [200, 900], "noise": 0.4, "volume": 1.0},
        {"at": 0.01, "duration": 0.04, "waveform": "sine", "frequency": 3000, "volume": 0.9}]})"), params, error)) << error;
    const auto samples = eng::Synth::render(params);
    ASSERT_EQ(samples.size() % 4, 0u);
    const std::vector<Uint8> whole = mixerCopy(samples);
    ASSERT_EQ(whole.size(), samples.size() * frameBytes());
    auto s = stream(samples, true);
    const std::vector<Uint8> got = take(s, whole.size() * 5 / 2, frameBytes());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], whole[i % whole.size()]) << "byte " << i << " of 2.5 times the clip";
    EXPECT_EQ(s.written(), samples.size() * 5 / 2);
}

TEST_F(ClipStreamTest, AStreamThatDoesNotLoopFallsSilentAtItsEnd) {
    const std::vector<std::int16_t> samples = {1000, -32768, 32767, 5, -5, -16543, 0, 16543};
    const std::vector<Uint8> whole = mixerCopy(samples);
    auto s = stream(samples, false);
    const std::vector<Uint8> got = take(s, whole.size() * 3, frameBytes());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), got.begin()));
    EXPECT_TRUE(std::all_of(got.begin() + static_cast<long>(whole.size()), got.end(), [](Uint8 b) { return b == 0; }));
}

/// What the mixer sends out, from the moment it is made to when it goes.
struct Listener {
    Listener() { Mix_SetPostMix(&Listener::hear, this); }
    ~Listener() { Mix_SetPostMix(nullptr, nullptr); }
    static void SDLCALL hear(void* self, Uint8* stream, int len) {
        auto* l = static_cast<Listener*>(self);
        std::lock_guard<std::mutex> lock(l->mutex);
        l->heard.insert(l->heard.end(), stream, stream + len);
    }
    /// Waits (at most 5 s of real time: the dummy device mixes at the sound's own pace) until
    /// `bytes` have been heard, and hands them over.
    std::vector<Uint8> waitFor(size_t bytes) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (heard.size() >= bytes || std::chrono::steady_clock::now() > deadline) return heard;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::mutex mutex;
    std::vector<Uint8> heard;
};

TEST_F(ClipStreamTest, TheGamesTuneIsStreamedAndStartsOnceMade) {
    Listener listener;
    auto* music = rt->createObject("music")->addComponent<eng::AudioSource>();
    music->clip = "bg";
    music->loop = true;
    music->music = true;
    music->play();
    EXPECT_TRUE(music->isPlaying()) << "a tune on its way counts as playing";
    const eng::AudioClip* clip = audio->clip("bg");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->seconds(), eng::AudioSystem::kWorkerSeconds) << "its length is known before it is made";
    audio->waitUntilMade(*clip);
    test::runFrames(*rt, 1);
    ASSERT_TRUE(clip->streamed);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(static_cast<size_t>(clip->chunk->alen), clip->samples.size()) << "the mixer holds no whole copy";

    // Aligned on the first sound (the tune may begin inside a mixer buffer), what was heard is
    // the whole sound's own bytes.
    constexpr long kCompared = 8192;
    const std::vector<Uint8> whole = mixerCopy(clip->samples);
    auto firstSound = [](const std::vector<Uint8>& b) {
        return std::find_if(b.begin(), b.end(), [](Uint8 x) { return x != 0; }) - b.begin();
    };
    const long fromWhole = firstSound(whole);
    const std::vector<Uint8> heard = listener.waitFor(static_cast<size_t>(fromWhole + 2 * kCompared) + 2 * 4096 * frameBytes());
    const long fromHeard = firstSound(heard);
    ASSERT_LT(fromHeard + kCompared, static_cast<long>(heard.size())) << "the tune was not heard";
    for (long i = 0; i < kCompared; ++i)
        ASSERT_EQ(heard[static_cast<size_t>(fromHeard + i)], whole[static_cast<size_t>(fromWhole + i)]) << "byte " << i;
}

TEST_F(ClipStreamTest, ATuneStoppedBeforeItIsMadeNeverStarts) {
    auto* music = rt->createObject("music")->addComponent<eng::AudioSource>();
    music->clip = "bg_dusk";
    music->loop = true;
    music->play();
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    audio->waitUntilMade(*audio->clip("bg_dusk"));
    test::runFrames(*rt, 2);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(music->isPlaying());
}

}  // namespace
