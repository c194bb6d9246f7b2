/*
 * Remembers the starting height, then in `run` replaces the body's whole velocity on each frame
 * that finds it lower.
 */
#include "game/enemies/E9Control.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void E9Control::DoStart() {
    EnemyControl::DoStart();
    startPos = transform().position().y;
}

void E9Control::DoUpdate() {
    if (enemyState != EnemyState::run || !rb2d) return;
    if (transform().position().y < startPos) rb2d->velocity = {0.0f, kThrowUp};
}

}  // namespace game
