#pragma once
// The pause of a level. Escape, P, the phone's Back, a gamepad's Start, the HUD's pause button
// and the window losing its focus open the pause panel over a frozen level: time stands still
// (time scale 0, as under a hint), the sound holds, and the panel's modal dialog keeps every key
// from the level. Continue (or Escape, P, Back, Start again) lets the level go on exactly where it
// stood, at the time scale it had (0 again under a hint that is still open). Restart plays the
// level again from its start and Home goes to the menu, both through the loading overlay (or at
// once without one), the level frozen under the curtain; Settings opens the settings panel.
//
// When the engine calls in:
//   awake               registers Instance
//   update              opens the pause on its keys (the level's own: a dialog over the level
//                       that has a cancel button keeps Escape for itself)
//   onApplicationPause  losing focus or going to the background pauses; coming back does not
//                       continue by itself: the player does, from the panel
//   onDestroy           the level going while paused sets time and sound free for the next scene
#include <unordered_map>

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
    /// "paused", "soundPaused", "timeScale", "pauses" (how often the level was paused),
    /// "pausedTicks" (ticks the last pause has lasted) and "moved" (objects of the scene whose
    /// position changed while it was paused: 0 for a frozen level).
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<PauseControl>& t);

private:
    /// Hides the panels for a scene change, leaving the level frozen until it goes.
    void leave();
    void holdSound(bool on);
    void buttonSound();

    bool paused_ = false;
    float scaleBefore_ = 1.0f;
    int pauses_ = 0;
    int pausedTicks_ = 0;
    std::unordered_map<const eng::GameObject*, eng::Vec3> pausedAt_;  // for the report
    eng::InstanceSlot<PauseControl> slot_{Instance};
};

}  // namespace game
