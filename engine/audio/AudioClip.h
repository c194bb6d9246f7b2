#pragma once
// One synthesized sound: its samples (mono, 16-bit, Synth::kSampleRate) and, while the mixer is
// open, the mixer's copy of them.
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;  ///< owned by the audio system
    float seconds() const;
};

}  // namespace eng
