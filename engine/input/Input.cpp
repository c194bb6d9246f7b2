#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"

namespace eng {

void Input::keyEvent(Key key, bool down) { keyQueue_.push_back({key, down}); }

void Input::pointerEvent(int pointerId, PointerPhase phase, Vec2 canvasPos) {
    if (pointerId != kMouse) touchSeen_ = true;
    pointerQueue_.push_back({pointerId, phase, canvasPos});
}

void Input::releaseAll() {
    keyQueue_.clear();
    pointerQueue_.clear();
    held_.fill(false);
    taken_.fill(false);
    while (!holds_.empty()) letGo(holds_.back().id);
}

Button* Input::heldButton(int pointerId) const {
    for (const Hold& h : holds_)
        if (h.id == pointerId) return h.button;
    return nullptr;
}

void Input::input(Runtime& rt) {
    down_.fill(false);
    up_.fill(false);
    std::vector<KeyChange> keys;
    keys.swap(keyQueue_);
    for (const KeyChange& k : keys) {
        size_t i = index(k.key);
        if (observer_ && k.down != held_[i]) observer_({k.down, true, k.key, {}});
        if (k.down && !held_[i]) {
            if (capture_) {
                // Handed over once: the taker may wait for another key by capturing again.
                auto take = std::move(capture_);
                capture_ = {};
                take(k.key == Key::Escape ? std::nullopt : std::optional<Key>(k.key));
                taken_[i] = true;
            } else if (offerToDialog(rt, k.key)) taken_[i] = true;
            else down_[i] = true;
        }
        if (!k.down && held_[i]) {
            if (!taken_[i]) up_[i] = true;
            taken_[i] = false;
        }
        held_[i] = k.down;
    }
    // Handlers may feed new events; those wait for the next frame.
    std::vector<PointerChange> pointers;
    pointers.swap(pointerQueue_);
    for (const PointerChange& e : pointers) route(rt, e);
}

void Input::route(Runtime& rt, const PointerChange& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            letGo(e.id);  // an up we never got: that hold is over
            Button* b = Canvas::hitTestAll(rt, e.pos);
            if (!b) return;
            holds_.push_back({e.id, b});
            if (observer_ && !b->inputName.empty()) observer_({true, false, Key::Left, b->inputName});
            b->press(e.id);
            return;
        }
        case PointerPhase::Move: {
            Button* b = heldButton(e.id);
            if (b && Canvas::hitTestAll(rt, e.pos) != b) letGo(e.id);
            return;
        }
        case PointerPhase::Up: {
            Button* b = heldButton(e.id);
            if (!b) return;
            // The button may have been hidden (and so released) since the down: no click then,
            // even when it is shown again under the pointer.
            bool holding = b->heldBy(e.id);
            letGo(e.id);
            if (holding && Canvas::hitTestAll(rt, e.pos) == b) b->click();
            return;
        }
    }
}

void Input::letGo(int pointerId) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [pointerId](const Hold& h) { return h.id == pointerId; });
    if (it == holds_.end()) return;
    Button* b = it->button;
    holds_.erase(it);
    if (observer_ && !b->inputName.empty()) observer_({false, false, Key::Left, b->inputName});
    b->release(pointerId);
}

void Input::bind(const std::string& action, std::vector<Key> keys) {
    for (auto& [name, bound] : actions_)
        if (name == action) {
            bound = std::move(keys);
            return;
        }
    actions_.emplace_back(action, std::move(keys));
}

const std::vector<Key>& Input::bound(const std::string& action) const {
    static const std::vector<Key> kNone;
    for (const auto& [name, keys] : actions_)
        if (name == action) return keys;
    return kNone;
}

bool Input::action(const std::string& a) const {
    const auto& keys = bound(a);
    return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
}

bool Input::actionDown(const std::string& a) const {
    const auto& keys = bound(a);
    return std::any_of(keys.begin(), keys.end(), [this](Key k) { return keyDown(k); });
}

void Input::dialogOpened(Dialog& d) {
    dialogClosed(d);
    // A popup inside another popup is above it, whichever became active first: a scene's
    // objects wake children first, and the menu's own keys must not reach past its daily
    // reward popup to the Play button under it.
    auto inside = [&d](const Dialog* other) {
        for (const Transform* t = other->gameObject().transform().parent(); t; t = t->parent())
            if (t == &d.gameObject().transform()) return true;
        return false;
    };
    dialogs_.insert(std::find_if(dialogs_.begin(), dialogs_.end(), inside), &d);
}

void Input::dialogClosed(Dialog& d) { dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), &d), dialogs_.end()); }

Dialog* Input::topDialog() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (!(*it)->gameObject().destroyed()) return *it;
    return nullptr;
}

bool Input::offerToDialog(Runtime& rt, Key k) {
    Dialog* d = topDialog();
    if (!d) return false;
    Button* b = nullptr;
    switch (k) {
        case Key::Left:
        case Key::PadLeft: return d->moveFocus(-1, 0) || d->modal;
        case Key::Right:
        case Key::PadRight: return d->moveFocus(1, 0) || d->modal;
        case Key::Up:
        case Key::PadUp: return d->moveFocus(0, -1) || d->modal;
        case Key::Down:
        case Key::PadDown: return d->moveFocus(0, 1) || d->modal;
        case Key::Enter:
        case Key::Space:
        case Key::PadSouth:
            b = d->focused() ? d->focused() : d->defaultButton;
            // A popup of choices with no default (level select) would leave Enter dead until an
            // arrow is pressed: the first press picks the first choice, the next presses it.
            if (!b) return d->moveFocus(0, 0) || d->modal;
            break;
        case Key::Escape:
        case Key::Back:
        case Key::PadEast: b = d->cancelButton; break;
        default:
            if (std::find(d->cancelKeys.begin(), d->cancelKeys.end(), keyName(k)) != d->cancelKeys.end())
                b = d->cancelButton;
            break;
    }
    if (!b) return d->modal;
    // A button of the dialog's that went away (destroyed on its own) takes the key but does
    // nothing; one that is only hidden or not interactable does the same, through click().
    bool live = false;
    for (const auto& o : rt.objects())
        for (const auto& c : o->components())
            if (c.get() == b) live = !o->destroyed();
    if (live) b->click();
    return true;
}

void Input::objectDestroyed(GameObject& object) {
    holds_.erase(std::remove_if(holds_.begin(), holds_.end(),
                                [&object](const Hold& h) { return &h.button->gameObject() == &object; }),
                 holds_.end());
}

}  // namespace eng
