#pragma once
// On-screen controls that only a touch screen needs. Its `controls` (the HUD's movement, jump and
// fire buttons) show on a touch device and from the first touch on; on a desktop that has seen
// no touch they stay hidden, so they cover nothing of the level while the keyboard or a gamepad
// plays. Input decides what a touch is (Input::touchSeen): a finger, the phone build, or an input
// script pressing a button (showAll), so every script keeps pressing the HUD's buttons.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {

class TouchControls : public Component {
public:
    std::vector<GameObject*> controls;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }
    void report(Json& out) const override;

    /// Marks a touch as seen and shows every TouchControls' controls at once (before the next
    /// update), so a button an input script is about to press is there to be pressed.
    static void showAll(Runtime& runtime);

    static void describe(TypeBuilder<TouchControls>& t) { t.field("controls", &TouchControls::controls); }

private:
    void refresh();
    bool shown_ = false;
};

}  // namespace eng
