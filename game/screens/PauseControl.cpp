#include "game/screens/PauseControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"
#include "game/screens/SceneNames.h"
#include "engine/store/PreferencesStore.h"
#include "game/services/AudioControl.h"

namespace game {
namespace {

/// The keys that open the pause: the keyboard's, the phone's and a gamepad's.
constexpr eng::Key kPauseKeys[] = {eng::Key::Escape, eng::Key::P, eng::Key::Back, eng::Key::PadStart};
/// A scene starts at the normal pace of time.
constexpr float kPlayingTimeScale = 1.0f;

}  // namespace

void PauseControl::update() {
    if (paused_) {
        ++pausedTicks_;
        return;
    }
    const eng::Input* in = runtime().get<eng::Input>();
    if (!in) return;
    for (eng::Key k : kPauseKeys)
        if (in->keyDown(k)) {
            Pause();
            return;
        }
}

void PauseControl::onApplicationPause(bool pausedNow) {
    if (pausedNow) Pause();
}

void PauseControl::Pause() {
    if (paused_) return;
    paused_ = true;
    ++pauses_;
    pausedTicks_ = 0;
    pausedAt_.clear();
    for (const auto& o : runtime().objects()) pausedAt_[o.get()] = o->transform().position();
    scaleBefore_ = runtime().time().timeScale();
    runtime().time().setTimeScale(0.0f);
    holdSound(true);
    if (panel) panel->setActive(true);
}

void PauseControl::Continue() {
    if (!paused_) return;
    if (settings) settings->setActive(false);
    paused_ = false;
    if (panel) panel->setActive(false);
    runtime().time().setTimeScale(scaleBefore_);
    holdSound(false);
    buttonSound();
}

void PauseControl::Restart() {
    buttonSound();
    leave();
    // The overlay plays the selected level again; a level file (or a scene started by name
    // that is not the selected level) is reloaded as it is.
    auto* store = runtime().get<eng::PreferencesStore>();
    const std::string selected =
        SceneNames::levelScene(store ? readInt(*store, SaveKeys::kSelectLevel) : 0);
    if (LoadingControl::Instace && runtime().sceneName() == selected) {
        LoadingControl::Instace->gohome = false;
        LoadingControl::Instace->Show();
    } else {
        runtime().loadScene(runtime().sceneName());
    }
}

void PauseControl::Home() {
    buttonSound();
    leave();
    if (LoadingControl::Instace) {
        LoadingControl::Instace->gohome = true;
        LoadingControl::Instace->Show();
    } else if (runtime().sceneByName(SceneNames::kMenu)) {
        runtime().loadScene(SceneNames::kMenu);
    } else {
        eng::logLine("pause: there is no \"Menu\" scene to go home to");
    }
}

void PauseControl::Settings() {
    buttonSound();
    if (settings) settings->setActive(true);
}

void PauseControl::leave() {
    // The level stays frozen under the curtain until it goes; onDestroy then frees time and
    // sound for the next scene. The panel goes at once, so nothing on it is pressed twice.
    if (settings) settings->setActive(false);
    if (panel) panel->setActive(false);
}

void PauseControl::onDestroy() {
    // The level goes (a scene change from elsewhere): the next scene must not start frozen.
    if (paused_) {
        runtime().time().setTimeScale(kPlayingTimeScale);
        holdSound(false);
    }
}

void PauseControl::holdSound(bool on) {
    if (auto* audio = runtime().get<eng::AudioSystem>()) audio->hold(eng::AudioSystem::Hold::Game, on);
}

void PauseControl::buttonSound() {
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void PauseControl::report(eng::Json& out) const {
    const auto* audio = runtime().get<eng::AudioSystem>();
    out["paused"] = paused_;
    out["soundPaused"] = audio && audio->paused();
    out["timeScale"] = runtime().time().timeScale();
    out["pauses"] = pauses_;
    out["pausedTicks"] = pausedTicks_;
    int moved = 0;
    if (paused_)
        for (const auto& o : runtime().objects())
            if (auto it = pausedAt_.find(o.get()); it != pausedAt_.end() && !(it->second == o->transform().position()))
                ++moved;
    out["moved"] = moved;
}

void PauseControl::describe(eng::TypeBuilder<PauseControl>& t) {
    t.field("panel", &PauseControl::panel)
        .field("settings", &PauseControl::settings)
        .op("Pause", &PauseControl::Pause)
        .op("Continue", &PauseControl::Continue)
        .op("Restart", &PauseControl::Restart)
        .op("Settings", &PauseControl::Settings)
        .op("Home", &PauseControl::Home);
}

}  // namespace game
