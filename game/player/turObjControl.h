#pragma once
// The tutorial hint panel: its button closes the hint and lets the game run on where it stopped.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class turObjControl : public eng::Component {
public:
    /// Removes the panel, sets the time scale back to 1 and plays the button sound.
    void Click();

    static void describe(eng::TypeBuilder<turObjControl>& t);
};

}  // namespace game
