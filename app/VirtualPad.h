#pragma once
// A gamepad made of nothing: SDL's virtual joystick, attached as a game controller, so input
// scripts (pad: lines) press its buttons and push its stick through the very path a real pad's
// events take (SDL's game-controller layer, then app::Gamepads).
#include <SDL.h>

#include <string>

namespace app {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Attaches the pad (SDL reports it plugged in at its next event pump); false with a message.
    bool plugIn(std::string& error);
    /// Presses or lets go of a control by its script name (InputScript.h).
    void set(const std::string& control, bool pressed);

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace app
