#pragma once
// The game's sounds are made at load time from a few numbers kept in assets/sound/<name>.json,
// so the project carries no recorded audio. A clip is one or more notes; a note is a waveform
// whose frequency sweeps from `frequency[0]` to `frequency[1]`, mixed with noise, shaped by an
// attack/decay/sustain/release envelope. The same parameters always give the same samples
// (the noise comes from a fixed-seed generator).
//
//   {"waveform": "square", "frequency": [320, 640], "sweep": "exp", "duration": 0.18,
//    "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.08},
//    "noise": 0.0, "volume": 0.5, "duty": 0.5, "vibrato": {"rate": 0, "depth": 0},
//    "notes": [{"at": 0.0, "duration": 0.1, "frequency": [440, 440]}, ...]}
//
// Top-level values are the defaults of every note; without "notes" the clip is one note at 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  ///< level held after the decay, 0..1
    float release = 0.05f;
};

struct SynthNote {
    float at = 0.0f;        ///< start within the clip, seconds
    float duration = 0.2f;  ///< seconds, release included
    Waveform waveform = Waveform::Square;
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    bool exponentialSweep = false;
    float duty = 0.5f;      ///< square waves: share of the period spent high
    float noise = 0.0f;     ///< 0..1 share of noise mixed in
    float volume = 0.5f;
    float vibratoRate = 0.0f;   ///< Hz
    float vibratoDepth = 0.0f;  ///< share of the frequency
    Envelope envelope;
};

struct SynthParams {
    std::vector<SynthNote> notes;
    /// Length of the clip; 0 means until the last note ends.
    float length = 0.0f;
};

class Synth {
public:
    static constexpr int kSampleRate = 44100;
    /// Longest clip the synthesizer makes (a malformed file cannot ask for hours of sound).
    static constexpr float kMaxSeconds = 30.0f;

    /// Reads parameters; false with a message naming the bad key.
    static bool parse(const Json& j, SynthParams& out, std::string& error);
    /// How many samples render() makes of these parameters, without making them.
    static std::size_t frameCount(const SynthParams& params);
    /// Mono 16-bit samples at kSampleRate. Touches nothing but its result: it may run on any thread.
    static std::vector<std::int16_t> render(const SynthParams& params);
};

}  // namespace eng
