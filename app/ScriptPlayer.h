#pragma once
// Plays an input script into a running game: before frame N, the events of frame N press and
// release the HUD buttons (found by their input names) and the keys, move the run's clock (an
// eng::ScriptClock; any other clock is left alone and the line logged) and pause or resume the
// application. Each scripted button press holds the button with a pointer id of its own, as a
// finger would.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/InputScript.h"
#include "app/VirtualPad.h"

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
    /// Plugs in the virtual gamepad the script's pad: lines press (call once gamepads are
    /// listened to); false with a message.
    bool plugInPad(std::string& error);
    bool usesPad() const { return script_.usesPad(); }

private:
    void moveClock(eng::Runtime& runtime, const ScriptEvent& e);
    void setPaused(eng::Runtime& runtime, bool paused);

    InputScript script_;
    std::unique_ptr<VirtualPad> pad_;
    bool paused_ = false;
    size_t next_ = 0;
    std::set<std::string> reportedMissing_;
    std::set<std::string> reportedCovered_;
};

}  // namespace app
