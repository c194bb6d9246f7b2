#include "game/player/turControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void turControl::Show() {
    if (a) a->setActive(true);
    runtime().destroy(&gameObject());
    runtime().time().setTimeScale(0.0f);
}

void turControl::describe(eng::TypeBuilder<turControl>& t) {
    t.field("a", &turControl::a).op("Show", &turControl::Show);
}

}  // namespace game
