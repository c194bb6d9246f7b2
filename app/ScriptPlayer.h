#pragma once
// Plays an input script into a running game: before frame N, the events of frame N press and
// release the HUD buttons (found by their input names) and the keys. Each scripted button
// press holds the button with a pointer id of its own, as a finger would.
#include <cstdint>
#include <set>
#include <string>

#include "app/InputScript.h"

namespace eng {
class Runtime;
}

namespace app {

class ScriptPlayer {
public:
    /// Scripted fingers use ids from here on, clear of the mouse and of real touches.
    static constexpr int kFirstPointerId = 1000;

    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    /// Applies every event of `frame`.
    void beforeFrame(eng::Runtime& runtime, std::int64_t frame);

private:
    InputScript script_;
    size_t next_ = 0;
    std::set<std::string> reportedMissing_;
};

}  // namespace app
