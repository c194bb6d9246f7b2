#pragma once
// The player's settings: music and effects volumes, full screen, and the keys of the four
// controls. Read from the store (SettingsKeys.h) where a run needs them, written back by the
// settings panel, and put into effect on the sound, the input's named actions and the window.
//
// The controls are the input actions "left", "right", "jump" and "fire" that the character
// reads. Their default keys are the rules' (the arrows and Space) with what a desktop player
// reaches for (A/D, W, J or X), and a gamepad's d-pad (its left stick arrives as the d-pad),
// south button (jump) and west button (fire). Rebinding changes the keyboard's keys of a control;
// the gamepad's stay.
#include <array>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace eng {
class Input;
class PreferencesStore;
class Runtime;
}  // namespace eng

namespace game {

class GameSettings {
public:
    static constexpr int kFullVolume = 100;
    static constexpr int kVolumeStep = 10;
    /// The controls, in the order the settings panel lists them.
    static constexpr std::array<const char*, 4> kControls = {"left", "right", "jump", "fire"};

    int musicVolume = kFullVolume;
    int effectsVolume = kFullVolume;
    bool fullscreen = false;
    /// Keyboard keys of each control of kControls (the gamepad's are added when applied).
    std::array<std::vector<eng::Key>, kControls.size()> keys = defaultKeys();

    static std::array<std::vector<eng::Key>, kControls.size()> defaultKeys();
    /// The gamepad's keys of a control.
    static std::vector<eng::Key> padKeys(size_t control);

    /// The stored settings; a missing or unreadable value reads as its default (an unknown key
    /// name in a binding is skipped, and a binding left empty falls back to the default).
    static GameSettings load(const eng::PreferencesStore& store);
    void save(eng::PreferencesStore& store) const;

    /// Binds the controls' keys (and the gamepad's) on the input.
    void applyKeys(eng::Input& input) const;
    /// Sets the sound's volumes, binds the keys and asks the window for full screen or not.
    void apply(eng::Runtime& runtime) const;

    /// What a hint or the panel names a control by: its keys' labels, "← / A".
    std::string keyLabel(size_t control) const;
    /// Writes `{left}`, `{right}`, `{jump}`, `{fire}` in `text` as the keys bound to them.
    std::string nameKeys(std::string text) const;
};

}  // namespace game
