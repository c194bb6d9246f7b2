#pragma once
// Keys on popups. A Dialog sits on a popup's root object and names the popup's default button
// (what Enter, Space and a gamepad's south button press) and its cancel button (what Escape, the
// phone's Back and a gamepad's east button press). Input keeps the dialogs that are active; the
// topmost is the one that became active most recently, and only it hears the keys.
//
// A key the topmost dialog has a button for is the dialog's: it clicks that button (when the
// button is active, enabled and interactable) and the game never sees the press, nor the key
// held, until it is let go. A key the dialog has no button for goes on to the game, so Escape
// on a hint that has only an OK still reaches whatever pauses the game. A `modal` dialog keeps
// every key from the game while it is topmost (a pause panel over a frozen level: an arrow or a
// jump pressed there must not be waiting for the level when it goes on). `cancelKeys` names more
// keys that press the cancel button ("p", "pad_start": the keys that opened a pause close it).
//
// A player without a pointer picks among `choices` (buttons in reading order, `columns` a row;
// 0 is one row, which up and down step through as well) with the arrows or the gamepad's pad: the first arrow picks the first usable
// choice, the next ones step over choices that are hidden or not interactable, and a step off
// the grid stays where it is. While a choice is picked, Enter, Space and the south button press
// it instead of the default button, and `focusFrame` (an object of the popup's, drawn over the
// picked button and stretched to it) shows which one it is. A dialog with choices and no
// default button takes a first Enter as a first arrow: it picks the first usable choice.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {

class Button;

class Dialog : public Component {
public:
    Button* defaultButton = nullptr;
    Button* cancelButton = nullptr;
    bool modal = false;
    /// Key names (engine/input/Key.h) that press the cancel button too.
    std::vector<std::string> cancelKeys;
    std::vector<Button*> choices;
    int columns = 0;
    GameObject* focusFrame = nullptr;

    /// Moves the pick one column (dx) or one row (dy); false when there is nothing to pick.
    bool moveFocus(int dx, int dy);
    /// The picked choice while it can be pressed, else null.
    Button* focused() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    /// Whether it is the dialog the keys reach now, and the picked choice's input name.
    void report(Json& out) const override;

    static void describe(TypeBuilder<Dialog>& t);

private:
    bool usable(int index) const;
    /// Puts the frame over the picked choice, or hides it.
    void placeFrame();

    int focused_ = -1;
};

}  // namespace eng
