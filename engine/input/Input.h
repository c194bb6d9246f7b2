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
#include <array>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/Vec.h"
#include "engine/ui/Letterbox.h"

namespace eng {

class Button;

enum class Key { Left, Right, Up, Down, Space, Enter, Escape };
enum class PointerPhase { Down, Move, Up };

class Input : public Subsystem {
public:
    static constexpr int kMouse = -1;

    // --- Fed by the app ---
    void keyEvent(Key key, bool down);
    void pointerEvent(int pointerId, PointerPhase phase, Vec2 canvasPos);
    /// Lets go of every key and pointer at once (the window lost focus): held buttons release
    /// without clicks, and events not yet handled are dropped.
    void releaseAll();

    // --- Read by the game ---
    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    /// The button a pointer holds, or null.
    Button* heldButton(int pointerId) const;

    void input(Runtime& rt) override;
    void objectDestroyed(GameObject& object) override;

private:
    static constexpr size_t kKeyCount = 7;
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
    void letGo(int pointerId);  // forgets a pointer, releasing its button without a click

    std::vector<KeyChange> keyQueue_;
    std::vector<PointerChange> pointerQueue_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    std::vector<Hold> holds_;
};

}  // namespace eng
