/*
 * Keeps a working copy of the player's settings while a panel is shown. Enabling the panel loads
 * the copy from the store, its buttons change it, and commit then saves, applies and redraws it.
 * Rebinding takes two steps: bind marks one control as waiting and hands the input a callback, and
 * either that callback or onDisable ends the wait.
 */
#include "game/screens/SettingsControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/services/AudioControl.h"

namespace game {

void SettingsControl::onEnable() {
    const auto* store = runtime().get<eng::PreferencesStore>();
    // Loading on each enable drops the old copy, so a change stored while the panel was hidden
    // shows up.
    settings_ = store ? GameSettings::load(*store) : GameSettings{};
    waiting_ = -1;
    redraw();
}

void SettingsControl::onDisable() {
    if (waiting_ < 0) return;
    waiting_ = -1;
    if (auto* in = runtime().get<eng::Input>()) in->captureNextKey({});
}

void SettingsControl::changeVolume(int& volume, int step) {
    // The reference points into settings_, so the commit below saves the new value. The clamp
    // holds the ends: 100 plus a step of 10 gives 110 and comes back to 100.
    volume = std::clamp(volume + step, 0, GameSettings::kFullVolume);
    commit();
    buttonSound();
}

void SettingsControl::ToggleFullscreen() {
    settings_.fullscreen = !settings_.fullscreen;
    commit();
    buttonSound();
}

void SettingsControl::ResetKeys() {
    settings_.keys = GameSettings::defaultKeys();
    commit();
    buttonSound();
}

void SettingsControl::bind(size_t control) {
    auto* in = runtime().get<eng::Input>();
    // Refusing here, before any state changes, keeps waiting_ either -1 or a valid index into
    // kControls; report relies on that.
    if (!in || control >= GameSettings::kControls.size()) return;
    buttonSound();
    waiting_ = static_cast<int>(control);
    redraw();
    // The wait ends with onDisable at the latest, so the panel outlives it; the guard covers a
    // panel freed in the same frame its key came.
    in->captureNextKey([this, control, life = lifetime()](std::optional<eng::Key> k) {
        if (life.expired()) return;
        // Cleared before commit, whose redraw would otherwise write the waiting label again.
        waiting_ = -1;
        // A key replaces the control's whole list, so "left,a" shrinks to the one pressed. With no
        // key the list stays, and commit still runs to bring the old label back.
        if (k) settings_.keys[control] = {*k};
        commit();
    });
}

void SettingsControl::Close() {
    buttonSound();
    // Hiding the panel also ends a running key wait, by way of onDisable.
    gameObject().setActive(false);
}

void SettingsControl::commit() {
    if (auto* store = runtime().get<eng::PreferencesStore>()) settings_.save(*store);
    settings_.apply(runtime());
    redraw();
}

void SettingsControl::redraw() {
    auto percent = [](int v) { return std::to_string(v) + "%"; };
    if (txtMusic) txtMusic->text = percent(settings_.musicVolume);
    if (txtEffects) txtEffects->text = percent(settings_.effectsVolume);
    if (txtFullscreen) txtFullscreen->text = settings_.fullscreen ? "On" : "Off";
    // Stops at the shorter of the two lists, so a panel with fewer labels than controls is still
    // drawn.
    for (size_t i = 0; i < txtKeys.size() && i < GameSettings::kControls.size(); ++i)
        if (txtKeys[i]) txtKeys[i]->text = static_cast<int>(i) == waiting_ ? kWaitingLabel : settings_.keyLabel(i);
}

void SettingsControl::buttonSound() {
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void SettingsControl::report(eng::Json& out) const {
    out["musicVolume"] = settings_.musicVolume;
    out["effectsVolume"] = settings_.effectsVolume;
    out["fullscreen"] = settings_.fullscreen;
    eng::Json keys = eng::Json::object();
    for (size_t i = 0; i < GameSettings::kControls.size(); ++i) keys[GameSettings::kControls[i]] = settings_.keyLabel(i);
    out["keys"] = keys;
    // The cast is reached only for 0 or more, since -1 would become a huge index; no wait is
    // reported as null.
    out["waitingFor"] = waiting_ < 0 ? eng::Json() : eng::Json(GameSettings::kControls[static_cast<size_t>(waiting_)]);
}

void SettingsControl::describe(eng::TypeBuilder<SettingsControl>& t) {
    t.field("txtMusic", &SettingsControl::txtMusic)
        .field("txtEffects", &SettingsControl::txtEffects)
        .field("txtFullscreen", &SettingsControl::txtFullscreen)
        .field("txtKeys", &SettingsControl::txtKeys)
        .op("MusicDown", &SettingsControl::MusicDown)
        .op("MusicUp", &SettingsControl::MusicUp)
        .op("EffectsDown", &SettingsControl::EffectsDown)
        .op("EffectsUp", &SettingsControl::EffectsUp)
        .op("ToggleFullscreen", &SettingsControl::ToggleFullscreen)
        .op("BindLeft", &SettingsControl::BindLeft)
        .op("BindRight", &SettingsControl::BindRight)
        .op("BindJump", &SettingsControl::BindJump)
        .op("BindFire", &SettingsControl::BindFire)
        .op("ResetKeys", &SettingsControl::ResetKeys)
        .op("Open", &SettingsControl::Open)
        .op("Close", &SettingsControl::Close);
}

}  // namespace game
