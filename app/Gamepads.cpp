/*
 * Translates controller events into key changes, and reports a key only when its set of holders
 * turns from empty to filled or back. Buttons and the stick both go through set, which adds or
 * removes one pad-and-source pair in holders_; unplug removes all pairs of one pad. pads_ owns the
 * open controllers by instance id. Failing to start the controller subsystem is logged and
 * otherwise harmless to the rest of the game.
 */
#include "app/Gamepads.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace app {
namespace {

bool padKey(Uint8 button, eng::Key& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = eng::Key::PadSouth; return true;
        case SDL_CONTROLLER_BUTTON_B: out = eng::Key::PadEast; return true;
        case SDL_CONTROLLER_BUTTON_X: out = eng::Key::PadWest; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = eng::Key::PadNorth; return true;
        case SDL_CONTROLLER_BUTTON_START: out = eng::Key::PadStart; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = eng::Key::PadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = eng::Key::PadRight; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = eng::Key::PadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = eng::Key::PadDown; return true;
        default: return false;
    }
}

}  // namespace

Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) started_ = true;
    else eng::logLine(std::string("no gamepads: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Controllers are closed while the subsystem is still running; it is shut down only if this
    // object started it.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// With d-pad left and then the stick held, the first insert sends a press and the second nothing;
// releasing one sends nothing, releasing the other sends the release. Repeating the same pair
// changes nothing, because the holders are a set.
void Gamepads::set(eng::Input* input, eng::Key key, SDL_JoystickID pad, int source, bool on) {
    auto& holders = holders_[key];
    const bool was = !holders.empty();
    if (on) holders.insert({pad, source});
    else holders.erase({pad, source});
    const bool now = !holders.empty();
    if (input && was != now) input->keyEvent(key, now);
}

void Gamepads::unplug(SDL_JoystickID pad, eng::Input* input) {
    for (auto& [key, holders] : holders_) {
        const bool was = !holders.empty();
        for (auto it = holders.begin(); it != holders.end();)
            it = it->first == pad ? holders.erase(it) : std::next(it);
        // Released only if this pad was the last holder; a key that another pad holds stays down.
        if (input && was && holders.empty()) input->keyEvent(key, false);
    }
    if (auto it = pads_.find(pad); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
    }
}

bool Gamepads::handle(const SDL_Event& e, eng::Input* input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event "which" is a device index, while the removal, button and axis events
            // carry an instance id. The id is therefore asked for after opening.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                eng::logLine(std::string("a gamepad could not be opened: ") + SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same controller, so this close undoes only the extra one and
            // the stored pointer stays valid.
            if (pads_.count(id)) SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
            else pads_[id] = pad;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: unplug(e.cdevice.which, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            eng::Key k{};
            // A button without a pad key is still reported as handled, so it goes no further.
            if (padKey(e.cbutton.button, k)) set(input, k, e.cbutton.which, Button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            // The limits come to 10922 and 8191: a value of 11000 presses right, 9000 keeps it
            // held, 8000 lets go.
            const int v = e.caxis.value;
            // Pushed past a third, let go under a quarter: a stick resting near the line does not chatter.
            const auto& left = holders_[eng::Key::PadLeft];
            const auto& right = holders_[eng::Key::PadRight];
            // Being held is judged for this pad's stick alone, so a held d-pad does not lower the
            // stick's limit.
            const bool heldLeft = left.count({e.caxis.which, Stick}) > 0;
            const bool heldRight = right.count({e.caxis.which, Stick}) > 0;
            set(input, eng::Key::PadLeft, e.caxis.which, Stick, heldLeft ? v < -kStickRelease : v < -kStickPush);
            set(input, eng::Key::PadRight, e.caxis.which, Stick, heldRight ? v > kStickRelease : v > kStickPush);
            return true;
        }
        default: return false;
    }
}

}  // namespace app
