#pragma once
// Keys and pointers, fed by the app between frames and made current in step 1 of the frame.
//
// Keys: key() is held now, keyDown() went down during this frame, keyUp() went up during it. A
// key pressed and released between two frames counts as down for the next frame (keyDown is
// true, key is false). A key that is already held does not go down again (auto-repeat).
//
// Pointers: the mouse is pointer kMouse, each finger its own id; positions are canvas reference
// pixels (windowToCanvas converts window pixels). Step 1 hands the frame's pointer events, in
// the order they came, to the UI canvases:
//   down  presses the topmost button under the pointer (its onPress runs)
//   up    releases it, and clicks it when the pointer is still over it
//   move  off the button releases it without a click. We chose this so a thumb that slides off
//         a movement button stops the character; sliding back on, or onto another button, does
//         not press anything: only a new down does.
// Each pointer holds its own button, so one finger holds a button while another taps a second;
// a down and an up within one frame still give the press, the release and the click.
//
// Dialogs (Dialog.h): before the game sees a key that went down, the topmost active dialog may
// take it (Enter, Space, the pad's south: its default button; Escape, Back, the pad's east: its
// cancel button). A key taken reads as neither down nor held until it is let go.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/Vec.h"
#include "engine/input/Key.h"
#include "engine/ui/Letterbox.h"

namespace eng {

class Button;
class Dialog;

enum class PointerPhase { Down, Move, Up };

/// What a player did in one input step, as a recording keeps it: a key, or a button with an
/// input name pressed or let go by a pointer.
struct InputChange {
    bool press = true;
    bool isKey = true;
    Key key = Key::Left;
    std::string button;  ///< the button's input name when !isKey
};

class Input : public Subsystem {
public:
    static constexpr int kMouse = -1;

    // --- Fed by the app ---
    void keyEvent(Key key, bool down);
    void pointerEvent(int pointerId, PointerPhase phase, Vec2 canvasPos);
    /// A touch screen is in use: a finger came (any pointer but the mouse), or the app knows
    /// the device has one. On-screen controls show from then on (TouchControls).
    bool touchSeen() const { return touchSeen_; }
    void noteTouch() { touchSeen_ = true; }
    /// Lets go of every key and pointer at once (the window lost focus): held buttons release
    /// without clicks, and events not yet handled are dropped.
    void releaseAll();

    // --- Read by the game ---
    bool key(Key k) const { return held_[index(k)] && !taken_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    /// The button a pointer holds, or null.
    Button* heldButton(int pointerId) const;

    // --- Named actions: the game binds "left", "jump" ... to keys; an action is held while any
    // of its keys is, and went down when one of them went down this frame. ---
    void bind(const std::string& action, std::vector<Key> keys);
    /// The keys bound to an action (none when it was never bound).
    const std::vector<Key>& bound(const std::string& action) const;
    bool action(const std::string& action) const;
    bool actionDown(const std::string& action) const;

    /// Gives the next key that goes down to `take` instead of to dialogs and the game (a
    /// settings panel waiting for the key to bind). Escape is never given: it gives nullopt, so
    /// the wait can always be called off. Empty stops waiting.
    void captureNextKey(std::function<void(std::optional<Key>)> take) { capture_ = std::move(take); }
    bool capturing() const { return static_cast<bool>(capture_); }

    /// Hears every key that goes down or up and every named button a pointer presses or lets
    /// go, as the input step applies them (for --record). Empty stops it.
    void setObserver(std::function<void(const InputChange&)> observer) { observer_ = std::move(observer); }

    // --- Dialogs (called by Dialog as it becomes active and stops being active) ---
    void dialogOpened(Dialog& d);
    void dialogClosed(Dialog& d);
    /// The dialog the keys reach, or null.
    Dialog* topDialog() const;

    void input(Runtime& rt) override;
    void objectDestroyed(GameObject& object) override;

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }

    struct KeyChange {
        Key key;
        bool down;
    };
    struct PointerChange {
        int id;
        PointerPhase phase;
        Vec2 pos;
    };
    struct Hold {
        int id;
        Button* button;
    };

    void route(Runtime& rt, const PointerChange& e);
    /// Offers a key that went down to the topmost dialog; true when the dialog took it.
    bool offerToDialog(Runtime& rt, Key k);
    void letGo(int pointerId);  // forgets a pointer, releasing its button without a click

    std::vector<KeyChange> keyQueue_;
    std::vector<PointerChange> pointerQueue_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    std::array<bool, kKeyCount> taken_{};  // went down into a dialog: hidden until let go
    std::vector<Hold> holds_;
    bool touchSeen_ = false;
    std::vector<Dialog*> dialogs_;  // active ones, in the order they became active
    std::function<void(const InputChange&)> observer_;
    std::function<void(std::optional<Key>)> capture_;
    std::vector<std::pair<std::string, std::vector<Key>>> actions_;
};

}  // namespace eng
