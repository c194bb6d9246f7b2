#include "game/screens/PauseControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/services/AudioControl.h"

namespace game {
namespace {

/// The keys that open the pause: the keyboard's, the phone's and a gamepad's.
constexpr eng::Key kPauseKeys[] = {eng::Key::Escape, eng::Key::P, eng::Key::Back, eng::Key::PadStart};
/// A scene starts at the normal pace of time.
constexpr float kPlayingTimeScale = 1.0f;
constexpr const char* kMenuScene = "Menu";

}  // namespace

void PauseControl::update() {
    if (paused_) return;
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
    release();
    runtime().loadScene(runtime().sceneName());
}

void PauseControl::Home() {
    buttonSound();
    release();
    if (runtime().sceneByName(kMenuScene)) runtime().loadScene(kMenuScene);
    else eng::logLine("pause: there is no \"Menu\" scene to go home to");
}

void PauseControl::Settings() {
    buttonSound();
    if (settings) settings->setActive(true);
}

void PauseControl::release() {
    if (!paused_) return;
    paused_ = false;
    runtime().time().setTimeScale(kPlayingTimeScale);
    holdSound(false);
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
