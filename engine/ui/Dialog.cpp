#include "engine/ui/Dialog.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace eng {

void Dialog::onEnable() {
    if (auto* in = runtime().get<Input>()) in->dialogOpened(*this);
}

void Dialog::onDisable() {
    if (auto* in = runtime().get<Input>()) in->dialogClosed(*this);
}

void Dialog::describe(TypeBuilder<Dialog>& t) {
    t.field("defaultButton", &Dialog::defaultButton)
        .field("cancelButton", &Dialog::cancelButton)
        .field("modal", &Dialog::modal)
        .field("cancelKeys", &Dialog::cancelKeys);
}

void Dialog::report(Json& out) const {
    const auto* in = runtime().get<Input>();
    out["topmost"] = in && in->topDialog() == this;
}

}  // namespace eng
