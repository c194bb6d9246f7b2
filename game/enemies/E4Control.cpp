/*
 * Runs a cycle of looking, attacking and pausing on top of the base walk. DoUpdate turns a
 * sighting into `attack`, and no new look happens until OutAttack restores `run` or `idle`;
 * CallBullet throws in between without touching the state. DoUpdate and OutAttack share
 * TimeAttack, the earliest time of the next attack.
 */
#include "game/enemies/E4Control.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Tags.h"
#include "game/enemies/BulletMonkey.h"

namespace game {

void E4Control::DoStart() {
    EnemyControl::DoStart();
    // Switched to, not started over: the controller's defaults apply.
    if (speed == 0.0f && animator) animator->play("Idle");
}

void E4Control::DoUpdate() {
    move();
    // A walker that was made to stand (idle with a speed) does not look; a stationary one does.
    const bool looks =
        enemyState == EnemyState::run || (enemyState == EnemyState::idle && speed == 0.0f);
    if (looks) {
        // The ray is cast last, so an unseen or pausing thrower costs no physics query. With
        // TimeRate 2, an attack started at 10 and ended at 11 allows the next from 13.
        if (seen() && TimeAttack <= now() && seesPlayer()) {
            enemyState = EnemyState::attack;
            TimeAttack = now() + TimeRate;
            play("Attack");
        }
    } else if (dead() && kind().tilt) {
        tiltAlongVelocity();
    }
}

bool E4Control::seesPlayer() const {
    auto* physics = runtime().get<eng::PhysicsWorld>();
    if (!physics || !PosAttack || !ParTrs) return false;
    // Facing is the negative right axis: at rotation 0 the ray runs toward -x, after a half turn
    // about y toward +x.
    const eng::Vec3 ahead = -ParTrs->right();
    const eng::RaycastHit2D hit =
        physics->rayCast(PosAttack->position().xy(), ahead.xy(), kSightRange, kSightMask);
    return hit && hit.collider->gameObject().tag == Tags::kPlayer;
}

void E4Control::CallBullet() {
    if (dead() || !PosAttack || !ParTrs) return;
    eng::GameObject* nut = runtime().instantiate(Bl, PosAttack->position());
    if (!nut) return;
    if (auto* b = nut->getComponent<BulletMonkey>()) b->Init(-ParTrs->right().x, PosAttack);
}

void E4Control::OutAttack() {
    if (dead()) return;
    if (speed != 0.0f) {
        enemyState = EnemyState::run;
        play("Run");
    } else {
        // With speed 0, `idle` is a state that DoUpdate looks in, so a stationary thrower can
        // attack again.
        enemyState = EnemyState::idle;
        play("Idle");
    }
    // The pause counts from here, not from the sighting.
    TimeAttack = now() + TimeRate;
}

void E4Control::describe(eng::TypeBuilder<E4Control>& t) {
    t.inherit<EnemyControl>()
        .field("TimeRate", &E4Control::TimeRate)
        .field("Bl", &E4Control::Bl)
        .field("PosAttack", &E4Control::PosAttack)
        .op("CallBullet", &E4Control::CallBullet)
        .op("OutAttack", &E4Control::OutAttack);
}

}  // namespace game
