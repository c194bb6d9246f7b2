#pragma once
// Gamepads through SDL's game-controller layer, plugged in and out while the game runs. Each
// pad's buttons and d-pad become the pad keys of eng::Input (Key.h); the left stick pushed past
// a third of its travel is the d-pad's left or right as well. A key is held while any pad holds
// it by any of its sources (the d-pad and the stick of one pad, or two pads), so letting go of
// one does not release what another still holds. A pad pulled out lets go of all it held.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "engine/input/Key.h"

namespace eng {
class Input;
}

namespace app {

class Gamepads {
public:
    /// Stick travel (of 32767) past which it counts as pushed, and back under which it lets go.
    static constexpr int kStickPush = 32767 / 3;
    static constexpr int kStickRelease = 32767 / 4;

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// True when the event was a pad's (handled here).
    bool handle(const SDL_Event& e, eng::Input* input);
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    enum Source : int { Button = 0, Stick = 1 };
    void set(eng::Input* input, eng::Key key, SDL_JoystickID pad, int source, bool on);
    void unplug(SDL_JoystickID pad, eng::Input* input);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<eng::Key, std::set<std::pair<SDL_JoystickID, int>>> holders_;
};

}  // namespace app
