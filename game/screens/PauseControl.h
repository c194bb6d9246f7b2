#pragma once
// The pause of a level. Escape, P, the phone's Back, a gamepad's Start, the HUD's pause button
// and the window losing its focus open the pause panel over a frozen level: time stands still
// (time scale 0, as under a hint), the sound holds, and the panel's modal dialog keeps every key
// from the level. Continue (or Escape, P, Back, Start again) lets the level go on exactly where it
// stood, at the time scale it had (0 again under a hint that is still open). Restart plays the
// level again from its start, Home goes to the menu, Settings opens the settings panel over it.
//
// When the engine calls in:
//   awake               registers Instance
//   update              opens the pause on its keys (the level's own: a dialog over the level
//                       that has a cancel button keeps Escape for itself)
//   onApplicationPause  losing focus or going to the background pauses; coming back does not
//                       continue by itself: the player does, from the panel
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace game {

class PauseControl : public eng::Component {
public:
    static inline PauseControl* Instance = nullptr;

    eng::GameObject* panel = nullptr;          ///< scene: the pause panel, hidden until paused
    eng::GameObject* settings = nullptr;       ///< scene: the settings panel it opens, may be absent

    bool paused() const { return paused_; }

    void Pause();
    void Continue();
    void Restart();
    void Settings();
    void Home();

    void awake() override { slot_.claim(this); }
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;
    /// "paused", "soundPaused", "timeScale".
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<PauseControl>& t);

private:
    /// Undoes the pause for a scene change: time at its normal pace, the sound free.
    void release();
    void holdSound(bool on);
    void buttonSound();

    bool paused_ = false;
    float scaleBefore_ = 1.0f;
    eng::InstanceSlot<PauseControl> slot_{Instance};
};

}  // namespace game
