#include "game/enemies/E8Control.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void E8Control::DoStart() {
    EnemyControl::DoStart();
    TimeJump = now();
    OnIdle();
}

void E8Control::OnIdle() {
    play("Idle");
    enemyState = EnemyState::idle;
    TimeJump = now() + kWait;
}

void E8Control::OnRun() {
    play("JumpUp");
    enemyState = EnemyState::run;
    if (rb2d) rb2d->velocity = {0.0f, kJumpSpeed};
}

void E8Control::DoUpdate() {
    move();
    if (seen() && TimeJump < now() && enemyState == EnemyState::idle) OnRun();
    if (animator && rb2d) animator->setFloat("velocity", rb2d->velocity.y);
}

// No turn state and no "Turn" clip: the hopper flips whatever its speed and goes on in `run`.
void E8Control::StartTurn() {
    if (dead()) return;
    flipFacing();
    EndTurn();
}

bool E8Control::landsOn(const eng::Collision2D& c) const {
    if (c.contactCount == 1) return true;
    if (c.contactCount != 2) return false;
    const float y0 = c.contact(0).point.y;
    return y0 == c.contact(1).point.y && y0 < transform().position().y;
}

void E8Control::DoOnCollision(const eng::Collision2D& c) {
    EnemyControl::DoOnCollision(c);
    if (!dead() && landsOn(c)) OnIdle();
}

void E8Control::onContactStay(const eng::Collision2D& c) {
    // Only a hopper that was turned on the ground: in the air its vertical speed is not 0.
    if (enemyState != EnemyState::run || !rb2d || rb2d->velocity.y != 0.0f) return;
    if (landsOn(c)) OnIdle();
}

}  // namespace game
