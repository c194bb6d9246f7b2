#pragma once
// A tutorial hint's trigger (tag "tur"). When the character walks into it the hint panel shows
// and the game stands still (time scale 0: no physics, no timed waits, no frame-scaled motion)
// while the HUD's buttons go on working. Each hint shows once a run: the trigger goes, and the
// panel, which outlives it, goes when its button is pressed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Text;
}

namespace game {

class turControl : public eng::Component {
public:
    eng::GameObject* a = nullptr;  ///< scene: the hint panel, inactive until shown
    eng::Text* txtHint = nullptr;  ///< scene: the panel's text, which `text` is written into
    /// scene (a level's `text` property): what this hint says; empty keeps the panel's own text.
    /// {left}, {right}, {jump} and {fire} in it are shown as the keys bound to those controls.
    std::string text;

    /// Writes the hint's text, shows the panel, removes the trigger and pauses the game.
    void Show();

    static void describe(eng::TypeBuilder<turControl>& t);
};

}  // namespace game
