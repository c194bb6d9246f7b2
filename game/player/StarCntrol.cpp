/*
 * Takes a star out of the level, either at start when the player's record already holds it or on
 * collection, after recording it.
 */
#include "game/player/StarCntrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/player/PlayerControl.h"

namespace game {

void StarCntrol::start() {
    // CheckStar also raises the star counter when it returns true, so ask it once per star.
    if (PlayerControl::Instance && PlayerControl::Instance->CheckStar(index))
        runtime().destroy(&gameObject());
}

void StarCntrol::Collect() {
    if (gameObject().destroyed()) return;  // already taken this frame
    if (PlayerControl::Instance) PlayerControl::Instance->CollectStar(index);
    runtime().destroy(&gameObject());
}

}  // namespace game
