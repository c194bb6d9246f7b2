/*
 * Starts one countdown in start(): deactivation goes through a delayed call of des(), destruction
 * through the runtime's own delayed destroy, so des() is not involved there.
 */
#include "game/player/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void AutoDestroy::start() {
    if (delayDes == 0.0f) return;
    if (k) invoke("des", delayDes);
    else runtime().destroy(&gameObject(), delayDes);
}

void AutoDestroy::des() {
    if (k) gameObject().setActive(false);
    else runtime().destroy(&gameObject());
}

void AutoDestroy::describe(eng::TypeBuilder<AutoDestroy>& t) {
    t.field("delayDes", &AutoDestroy::delayDes).field("k", &AutoDestroy::k).op("des", &AutoDestroy::des);
}

}  // namespace game
