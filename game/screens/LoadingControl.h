#pragma once
// The loading overlay: a curtain with the character on it that closes over the screen, switches
// the scene while the screen is covered, and opens again in the new scene. It is made once per
// run (a persistent template of the scene index) and kept across scene loads.
//
// When things are called:
//   awake     keeps the overlay's parent across loads, takes `Instace`, hides its own object
//   Show()    callers (level select, the level's popups) show the overlay; its animator, which
//             runs on real time so a paused scene cannot freeze it, plays the curtain from the
//             start. A show while the curtain runs is ignored.
//   EndIn     called by the curtain's clip once the screen is covered: loads "Menu" when
//             `gohome` (and clears it), else "Play " + "selectlevel". A scene that does not
//             exist is logged in one line and "Menu" is loaded instead.
//   EndOut    called by the clip at its end: hides the overlay again.
// While shown, a full-screen blocker above every canvas takes every pointer, so nothing under
// the curtain can be tapped.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace eng {
class Skeleton;
}

namespace game {

class LoadingControl : public eng::Component {
public:
    /// The overlay in use: the most recently created one (the name is the one callers know).
    static inline LoadingControl* Instace = nullptr;

    /// The next switch goes to the menu instead of a level; cleared by that switch.
    bool gohome = false;
    /// The character shown on the curtain.
    eng::Skeleton* _skin = nullptr;

    /// Shows the overlay; ignored while it is already shown.
    void Show();
    /// Dresses the curtain's character in the worn outfit.
    void Load_skin();

    void awake() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<LoadingControl>& t);

private:
    void EndIn();
    void EndOut();
    /// The scene EndIn goes to, falling back to the menu for a name that is not registered.
    std::string destination();

    std::vector<std::string> loaded_;  // every scene this overlay switched to, for the report
    int shows_ = 0;
    eng::InstanceSlot<LoadingControl> slot_{Instace};
};

}  // namespace game
