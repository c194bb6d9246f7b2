/*
 * Shuttles a body between two heights in a loop of two states. In `run`, move() steps toward the
 * target height; on arrival CallFinishRun swaps the target and schedules CallRun, which starts the
 * next leg.
 */
#include "game/enemies/E7Control.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void E7Control::DoStart() {
    EnemyControl::DoStart();
    // Without its two heights the spider just hangs where it was put.
    if (!hasHeights()) return;
    transform().setPosition({transform().position().x, pos[0], 0.0f});
    indexPos = 1;
}

void E7Control::move() {
    if (!seen() || enemyState != EnemyState::run || !hasHeights()) return;
    const eng::Vec3 at = transform().position();
    // indexPos is only ever 0 or 1, so heights after the second are ignored.
    const eng::Vec3 to{at.x, pos[static_cast<std::size_t>(indexPos)], 0.0f};
    const eng::Vec3 gap = to - at;
    const float dist = gap.length();
    // Speed must be positive here: a negative step would lead away from the target. At speed 2, a
    // 0.02 s frame covers 0.04.
    const float step = speed * time().smoothDeltaTime();
    // Nearer than one step, it lands on the height exactly, so the arrival test below holds.
    transform().setPosition(dist <= step || dist == 0.0f ? to : at + gap * (step / dist));
    if (transform().position().y == to.y) CallFinishRun();
}

void E7Control::CallFinishRun() {
    if (dead()) return;
    enemyState = EnemyState::idle;
    indexPos = indexPos == 0 ? 1 : 0;
    invoke("CallRun", kRest);
    if (animator) animator->play("idle");
}

void E7Control::CallRun() {
    // The scheduled call may come due after a kill; without this test it would put a dead spider
    // back in `run`.
    if (dead()) return;
    enemyState = EnemyState::run;
    if (animator) animator->play("Run");
}

eng::GameObject* E7Control::takeThread() { return std::exchange(Ros, nullptr); }

void E7Control::describe(eng::TypeBuilder<E7Control>& t) {
    t.inherit<EnemyControl>()
        .field("pos", &E7Control::pos)
        .field("Ros", &E7Control::Ros)
        .op("CallFinishRun", &E7Control::CallFinishRun)
        .op("CallRun", &E7Control::CallRun);
}

}  // namespace game
