#pragma once
// One synthesized sound: its samples (mono, 16-bit, Synth::kSampleRate) and, while the mixer is
// open, what the mixer plays. A tune (a long clip) is made on a worker thread: until it is ready
// its samples are empty and `making` holds them to come; its length is known from the start.
// The mixer plays an effect from a whole copy in its own format, a tune from a short silent chunk
// that a ClipStream writes the samples over.
#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    /// Length in samples, known before they are made.
    std::size_t frames = 0;
    Mix_Chunk* chunk = nullptr;  ///< owned by the audio system
    /// Streamed to the mixer (`chunk` is then the short silence `silence` holds).
    bool streamed = false;
    std::vector<std::uint8_t> silence;
    /// The samples while a worker still makes them; invalid once they are in `samples`.
    std::future<std::vector<std::int16_t>> making;

    bool ready() const { return !making.valid(); }
    float seconds() const;
};

}  // namespace eng
