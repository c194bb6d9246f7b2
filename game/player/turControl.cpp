#include "game/player/turControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace game {

void turControl::Show() {
    if (a) {
        if (txtHint && !text.empty()) txtHint->text = text;
        // A panel placed under the sign would go with it: it stays until its button is pressed.
        for (const eng::Transform* t = a->transform().parent(); t; t = t->parent())
            if (t == &transform()) {
                a->transform().setParent(nullptr);
                break;
            }
        a->setActive(true);
    }
    runtime().destroy(&gameObject());
    runtime().time().setTimeScale(0.0f);
}

void turControl::describe(eng::TypeBuilder<turControl>& t) {
    t.field("a", &turControl::a)
        .field("txtHint", &turControl::txtHint)
        .field("text", &turControl::text)
        .op("Show", &turControl::Show);
}

}  // namespace game
