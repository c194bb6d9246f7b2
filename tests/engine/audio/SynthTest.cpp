// The synthesizer: the same parameters give the same samples, the shapes are what they say, and
// malformed parameters are refused with the key named.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Synth.h"

namespace {

eng::SynthParams parse(const char* text) {
    eng::SynthParams p;
    std::string error;
    EXPECT_TRUE(eng::Synth::parse(eng::Json::parse(text), p, error)) << error;
    return p;
}

TEST(SynthTest, SameParametersGiveTheSameSamples) {
    const char* text = R"({"waveform": "square", "frequency": [300, 700], "sweep": "exp",
                           "noise": 0.3, "duration": 0.2})";
    auto a = eng::Synth::render(parse(text));
    auto b = eng::Synth::render(parse(text));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), static_cast<size_t>(std::ceil(0.2 * eng::Synth::kSampleRate)));
}

TEST(SynthTest, EnvelopeShapesTheSound) {
    auto s = eng::Synth::render(parse(R"({"waveform": "square", "frequency": 100, "duration": 1.0,
        "volume": 1.0, "envelope": {"attack": 0.1, "decay": 0.0, "sustain": 0.5, "release": 0.2}})"));
    auto peakAround = [&](double t) {
        int best = 0;
        size_t from = static_cast<size_t>(t * eng::Synth::kSampleRate);
        for (size_t i = from; i < from + 441 && i < s.size(); ++i) best = std::max(best, std::abs(int(s[i])));
        return best;
    };
    EXPECT_EQ(s[0], 0) << "the attack starts from silence";
    EXPECT_NEAR(peakAround(0.5), 16384, 200) << "sustain at half";
    EXPECT_LT(peakAround(0.99), 2000) << "the release ends near silence";
}

TEST(SynthTest, NotesLayOutInTimeAndMix) {
    auto p = parse(R"({"waveform": "sine", "frequency": 440, "notes": [
        {"at": 0.0, "duration": 0.1}, {"at": 0.5, "duration": 0.1}]})");
    ASSERT_EQ(p.notes.size(), 2u);
    EXPECT_EQ(p.notes[1].waveform, eng::Waveform::Sine) << "notes inherit the top-level values";
    auto s = eng::Synth::render(p);
    EXPECT_NEAR(double(s.size()), 0.6 * eng::Synth::kSampleRate, 1.0);
    size_t gap = static_cast<size_t>(0.3 * eng::Synth::kSampleRate);
    EXPECT_EQ(s[gap], 0) << "silence between the notes";
}

TEST(SynthTest, MalformedParametersAreRefusedNamingTheKey) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"waveform": "kazoo"})", "waveform"},
        {R"({"frequency": -5})", "frequency"},
        {R"({"frequency": [1, 2, 3]})", "frequency"},
        {R"({"duration": 3600})", "duration"},
        {R"({"envelope": {"sustain": 2}})", "sustain"},
        {R"({"notes": [{"volume": "loud"}]})", "volume"},
        {R"({"sweep": "log"})", "sweep"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        eng::SynthParams p;
        std::string error;
        EXPECT_FALSE(eng::Synth::parse(eng::Json::parse(c.text), p, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(SynthTest, EverySoundOfTheGameParsesAndIsShort) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& e : fs::directory_iterator(std::string(TR_SOURCE_ASSETS) + "/sound")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        eng::SynthParams p;
        std::string error;
        ASSERT_TRUE(eng::Synth::parse(eng::Json::parse(in), p, error)) << e.path() << ": " << error;
        auto s = eng::Synth::render(p);
        EXPECT_FALSE(s.empty()) << e.path();
        if (e.path().stem().string().rfind("bg", 0) != 0) {  // the music loops are long
            EXPECT_LT(s.size(), size_t(2 * eng::Synth::kSampleRate)) << e.path();
        }
        ++count;
    }
    EXPECT_EQ(count, 12) << "ten cues and the two tunes";
}

// The two pages' tunes: each loop starts and ends in silence, so looping it does not click, and
// the second plays as loud as the first (the first sits under the effects as the game was mixed).
TEST(SynthTest, TheTunesLoopQuietlyAtTheSameLevel) {
    auto rms = [](const std::vector<std::int16_t>& s) {
        double sum = 0.0;
        for (std::int16_t v : s) sum += double(v) * v;
        return std::sqrt(sum / double(s.size())) / 32768.0;
    };
    double level[2] = {};
    const char* names[] = {"bg", "bg_dusk"};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(std::string(TR_SOURCE_ASSETS) + "/sound/" + names[i] + ".json");
        eng::SynthParams p;
        std::string error;
        ASSERT_TRUE(eng::Synth::parse(eng::Json::parse(in), p, error)) << error;
        auto s = eng::Synth::render(p);
        ASSERT_GT(s.size(), size_t(eng::Synth::kSampleRate)) << names[i];
        EXPECT_LT(std::abs(int(s.front())), 64) << names[i] << " starts with a jump";
        EXPECT_LT(std::abs(int(s.back())), 64) << names[i] << " ends with a jump back to its start";
        level[i] = 20.0 * std::log10(rms(s));
    }
    EXPECT_NEAR(level[1], level[0], 1.5) << "the second tune in dBFS against the first";
}

}  // namespace

namespace {

/// FNV-1a over the samples' bytes, low byte first.
std::uint64_t hashOf(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::int16_t v : samples) {
        const auto u = static_cast<std::uint16_t>(v);
        h = (h ^ (u & 0xFFu)) * 1099511628211ull;
        h = (h ^ (u >> 8)) * 1099511628211ull;
    }
    return h;
}

}  // namespace

TEST(SynthTest, EverySoundOfTheGameIsTheSameSampleForSample) {
    // The game's sounds as the synthesizer made them when it mixed whole clips at once (x86-64;
    // a compiler that fuses multiplies and adds may round a sample differently): making them a
    // block at a time, or anything else made for speed or memory, must not change one sample.
    struct Sound {
        const char* name;
        size_t samples;
        std::uint64_t hash;
    };
    const Sound sounds[] = {
        {"bg", 604801, 0x09bda7eb586563acull},        {"bg_dusk", 756002, 0x114e20a2f34cb8b3ull},
        {"button", 3087, 0x5d940657a929d960ull},      {"coin", 12348, 0xaca762ea8d6ec345ull},
        {"desbox", 13231, 0xa4b088308443e478ull},     {"doubleJump", 8820, 0xbdc86b42e13f1f97ull},
        {"fireBall", 7939, 0x3ae0754ac41ce0d2ull},    {"hit", 13231, 0xc0bcff94a209d66cull},
        {"jump", 7056, 0x5ec71baae2091b84ull},        {"killenemy", 12348, 0x26141b28054b5554ull},
        {"lose", 58213, 0xc2dc95e68785f2b4ull},       {"win", 39249, 0x1f7308151fe0f1daull},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        std::ifstream in(std::string(TR_SOURCE_ASSETS) + "/sound/" + sound.name + ".json");
        eng::SynthParams params;
        std::string error;
        ASSERT_TRUE(eng::Synth::parse(eng::Json::parse(in), params, error)) << error;
        EXPECT_EQ(eng::Synth::frameCount(params), sound.samples);
        const auto samples = eng::Synth::render(params);
        EXPECT_EQ(samples.size(), sound.samples);
        EXPECT_EQ(hashOf(samples), sound.hash);
    }
}
