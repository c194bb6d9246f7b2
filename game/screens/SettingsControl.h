#pragma once
// The settings panel, opened over the pause panel (and the menu): music and effects volume in
// steps of 10, full screen on or off, and the keys of the four controls. A key button waits for
// the next key pressed and binds it as that control's only keyboard key (Escape calls the wait
// off; the gamepad's buttons stay bound); "Reset keys" brings the defaults back. Every change is
// saved at once (GameSettings) and put into effect, so it survives a restart.
//
// When the engine calls in:
//   onEnable   reads the stored settings and writes the panel's texts
//   onDisable  calls off a key wait still running
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/screens/GameSettings.h"

namespace eng {
class Text;
}

namespace game {

class SettingsControl : public eng::Component {
public:
    /// What a key button shows while it waits for a key.
    static constexpr const char* kWaitingLabel = "Press a key...";

    eng::Text* txtMusic = nullptr;
    eng::Text* txtEffects = nullptr;
    eng::Text* txtFullscreen = nullptr;
    /// The key buttons' labels, in the order of GameSettings::kControls.
    std::vector<eng::Text*> txtKeys;

    void MusicDown() { changeVolume(settings_.musicVolume, -GameSettings::kVolumeStep); }
    void MusicUp() { changeVolume(settings_.musicVolume, GameSettings::kVolumeStep); }
    void EffectsDown() { changeVolume(settings_.effectsVolume, -GameSettings::kVolumeStep); }
    void EffectsUp() { changeVolume(settings_.effectsVolume, GameSettings::kVolumeStep); }
    void ToggleFullscreen();
    void BindLeft() { bind(0); }
    void BindRight() { bind(1); }
    void BindJump() { bind(2); }
    void BindFire() { bind(3); }
    void ResetKeys();
    /// Shows the panel (the menu's settings button; the pause panel shows it itself).
    void Open() { gameObject().setActive(true); }
    /// Hides the panel.
    void Close();

    void onEnable() override;
    void onDisable() override;
    /// The settings shown, and which control waits for a key (-1: none).
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<SettingsControl>& t);

private:
    void changeVolume(int& volume, int step);
    void bind(size_t control);
    /// Saves, puts into effect and redraws.
    void commit();
    void redraw();
    void buttonSound();

    GameSettings settings_;
    int waiting_ = -1;
};

}  // namespace game
