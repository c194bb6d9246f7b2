#pragma once
// A timed scene switch: some seconds of real time after it is enabled, it loads `NextScenes`.
// Real time, so a scene left at time scale 0 still moves on.
//
// When things are called:
//   onEnable  the countdown starts again from kWaitSeconds
//   update    counts real time down; at 0 it loads `NextScenes` once (a name that is not
//             registered is logged in one line and the menu is loaded instead)
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class LoadingScenesControll : public eng::Component {
public:
    /// Seconds of real time from enabling to the switch.
    static constexpr float kWaitSeconds = 5.0f;
    /// Set once the switch fired, far beyond any load, so it cannot fire again meanwhile.
    static constexpr float kFiredSeconds = 150.0f;

    /// The scene to switch to (scene data).
    std::string NextScenes;

    void onEnable() override;
    void update() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<LoadingScenesControll>& t) {
        t.field("NextScenes", &LoadingScenesControll::NextScenes);
    }

private:
    void Next();

    float countTime = kWaitSeconds;
    int fired_ = 0;
};

}  // namespace game
