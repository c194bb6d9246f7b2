#pragma once
// One synthesized sound: its samples (mono, 16-bit, Synth::kSampleRate), which the mixer plays
// as they are. A tune (a long clip) is made on a worker thread: until it is ready its samples are
// empty and `making` holds them to come; its length is known from the start.
#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    /// Length in samples, known before they are made.
    std::size_t frames = 0;
    /// The samples while a worker still makes them; invalid once they are in `samples`.
    std::future<std::vector<std::int16_t>> making;

    bool ready() const { return !making.valid(); }
    float seconds() const;
};

}  // namespace eng
