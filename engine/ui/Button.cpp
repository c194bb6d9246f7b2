/*
 * Keeps the ids of the pointers holding a button and fires press and release events only as that
 * list stops or starts being empty.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace eng {

bool Button::heldBy(int pointerId) const {
    return std::find(holders_.begin(), holders_.end(), pointerId) != holders_.end();
}

void Button::press(int pointerId) {
    if (!usable() || heldBy(pointerId)) return;
    holders_.push_back(pointerId);
    if (holders_.size() == 1) onPress.invoke(*this);
}

void Button::release(int pointerId) {
    auto it = std::find(holders_.begin(), holders_.end(), pointerId);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) onRelease.invoke(*this);
}

void Button::releaseAll() {
    if (holders_.empty()) return;
    // Cleared before the event runs, so a listener sees the button as not held and a nested
    // releaseAll() does nothing.
    holders_.clear();
    onRelease.invoke(*this);
}

void Button::click() {
    if (usable()) onClick.invoke(*this);
}

void Button::onDisable() { releaseAll(); }

}  // namespace eng
