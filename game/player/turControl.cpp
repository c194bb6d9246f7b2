#include "game/player/turControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/screens/GameSettings.h"

namespace game {

void turControl::Show() {
    if (a) {
        // A hint names the controls by the keys the player has bound to them ({jump} ...).
        if (txtHint) {
            const auto* store = runtime().get<eng::PreferencesStore>();
            const GameSettings settings = store ? GameSettings::load(*store) : GameSettings{};
            txtHint->text = settings.nameKeys(text.empty() ? txtHint->text : text);
        }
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
