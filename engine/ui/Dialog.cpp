#include "engine/ui/Dialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace eng {

void Dialog::onEnable() {
    if (auto* in = runtime().get<Input>()) in->dialogOpened(*this);
}

void Dialog::onDisable() {
    if (auto* in = runtime().get<Input>()) in->dialogClosed(*this);
    // A popup opened again starts without a pick, as a tap would find it.
    focused_ = -1;
    placeFrame();
}

bool Dialog::usable(int index) const {
    if (index < 0 || index >= static_cast<int>(choices.size())) return false;
    const Button* b = choices[static_cast<std::size_t>(index)];
    return b && b->interactable && b->isActiveAndEnabled();
}

bool Dialog::moveFocus(int dx, int dy) {
    const int count = static_cast<int>(choices.size());
    if (count == 0) return false;
    if (!usable(focused_)) {
        focused_ = -1;
        for (int i = 0; i < count && focused_ < 0; ++i)
            if (usable(i)) focused_ = i;
        placeFrame();
        return focused_ >= 0;
    }
    // One row (the menu's buttons, spread over the screen): up and down step through it too.
    if (columns <= 0) {
        dx = dx != 0 ? dx : dy;
        dy = 0;
    }
    const int perRow = columns > 0 ? columns : count;
    // Steps along the row stay in the row; steps down a column stay in the column.
    const int row = focused_ / perRow;
    for (int next = focused_;;) {
        next += dx + dy * perRow;
        if (next < 0 || next >= count || (dx != 0 && next / perRow != row)) break;
        if (usable(next)) {
            focused_ = next;
            break;
        }
    }
    placeFrame();
    return true;
}

Button* Dialog::focused() const { return usable(focused_) ? choices[static_cast<std::size_t>(focused_)] : nullptr; }

void Dialog::update() {
    // A picked button may go away under the frame (a page of levels turned, a card hidden).
    if (focused_ >= 0 && !usable(focused_)) focused_ = -1;
    placeFrame();
}

void Dialog::placeFrame() {
    if (!focusFrame) return;
    Button* b = focused();
    if (b && focusFrame->transform().parent() != &b->transform())
        focusFrame->transform().setParent(&b->transform(), false);
    if (focusFrame->activeSelf() != (b != nullptr)) focusFrame->setActive(b != nullptr);
}

void Dialog::describe(TypeBuilder<Dialog>& t) {
    t.field("defaultButton", &Dialog::defaultButton)
        .field("cancelButton", &Dialog::cancelButton)
        .field("modal", &Dialog::modal)
        .field("cancelKeys", &Dialog::cancelKeys)
        .field("choices", &Dialog::choices)
        .field("columns", &Dialog::columns)
        .field("focusFrame", &Dialog::focusFrame);
}

void Dialog::report(Json& out) const {
    const auto* in = runtime().get<Input>();
    out["topmost"] = in && in->topDialog() == this;
    const Button* b = focused();
    out["focused"] = b ? b->inputName : std::string();
}

}  // namespace eng
