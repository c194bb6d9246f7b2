#pragma once
// Removes its object a while after it starts (break effects, sparkles): destroys it, or with `k`
// only deactivates it. The wait runs on game time, so it stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class AutoDestroy : public eng::Component {
public:
    float delayDes = 0.0f;  ///< scene: seconds until the object goes; 0 keeps it for good
    bool k = false;         ///< scene: true deactivates the object, false destroys it

    /// Deactivates the object with `k`, destroys it without.
    void des();

    void start() override;

    static void describe(eng::TypeBuilder<AutoDestroy>& t);
};

}  // namespace game
