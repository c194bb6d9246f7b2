#pragma once
// A tutorial hint's trigger (tag "tur"). When the character walks into it the hint panel shows
// and the game stands still (time scale 0: no physics, no timed waits, no frame-scaled motion)
// while the HUD's buttons go on working. Each hint shows once a run: the trigger goes.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class turControl : public eng::Component {
public:
    eng::GameObject* a = nullptr;  ///< scene: the hint panel, inactive until shown

    /// Shows the panel, removes the trigger and pauses the game.
    void Show();

    static void describe(eng::TypeBuilder<turControl>& t);
};

}  // namespace game
