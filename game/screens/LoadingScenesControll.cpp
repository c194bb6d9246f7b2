/*
 * Counts down in unscaled time, then requests the named scene, or the menu if that name is not
 * registered.
 */
#include "game/screens/LoadingScenesControll.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "game/screens/SceneNames.h"

namespace game {

void LoadingScenesControll::onEnable() { countTime = kWaitSeconds; }

void LoadingScenesControll::update() {
    countTime -= time().unscaledDeltaTime();
    if (countTime > 0.0f) return;
    // Set before Next, this holds off another switch for 150 seconds; left at or below zero, the
    // countdown would request the load again on each further update.
    countTime = kFiredSeconds;
    Next();
}

void LoadingScenesControll::Next() {
    eng::Runtime& rt = runtime();
    ++fired_;
    if (rt.sceneByName(NextScenes)) {
        rt.loadScene(NextScenes);
        return;
    }
    eng::logLine("timed switch: there is no scene \"" + NextScenes + "\"; going to the menu");
    if (rt.sceneByName(SceneNames::kMenu)) rt.loadScene(SceneNames::kMenu);
}

void LoadingScenesControll::report(eng::Json& out) const {
    out["NextScenes"] = NextScenes;
    out["countTime"] = countTime;
    out["fired"] = fired_;
}

}  // namespace game
