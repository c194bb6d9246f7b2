/*
 * Maps the control names of input scripts onto an SDL virtual joystick. plugIn attaches the device
 * and opens it, set changes one button or the left stick's horizontal axis, and the destructor
 * undoes both steps. Until plugIn has opened the joystick, set does nothing.
 */
#include "app/VirtualPad.h"

#include <cstring>

namespace app {
namespace {

struct Control {
    const char* name;
    int button;  // -1: the stick
    Sint16 stick;
};

constexpr Control kControls[] = {
    {"south", SDL_CONTROLLER_BUTTON_A, 0},          {"east", SDL_CONTROLLER_BUTTON_B, 0},
    {"west", SDL_CONTROLLER_BUTTON_X, 0},           {"north", SDL_CONTROLLER_BUTTON_Y, 0},
    {"start", SDL_CONTROLLER_BUTTON_START, 0},      {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0}, {"up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},   {"stick_left", -1, SDL_JOYSTICK_AXIS_MIN},
    {"stick_right", -1, SDL_JOYSTICK_AXIS_MAX},
};

}  // namespace

// The handle is closed before its device is detached. Each member is checked by itself, since
// plugIn can attach the device and then fail to open it.
VirtualPad::~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
}

bool VirtualPad::plugIn(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no virtual gamepad: ") + SDL_GetError();
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The counts cover the full controller enums because set passes SDL_CONTROLLER_* values
    // directly as joystick button and axis numbers.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tumbleroot script pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ < 0) {
        error = std::string("no virtual gamepad: ") + SDL_GetError();
        return false;
    }
    joystick_ = SDL_JoystickOpen(device_);
    if (!joystick_) {
        error = std::string("the virtual gamepad cannot be opened: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Unknown names are ignored. Releasing a stick control centres the axis: "stick_left" pressed
// gives -32768, released gives 0.
void VirtualPad::set(const std::string& control, bool pressed) {
    if (!joystick_) return;
    for (const Control& c : kControls) {
        if (control != c.name) continue;
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick_, c.button, pressed ? 1 : 0);
        else SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, pressed ? c.stick : 0);
        return;
    }
}

}  // namespace app
