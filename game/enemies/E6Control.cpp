#include "game/enemies/E6Control.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerControl.h"

namespace game {

void E6Control::DoStart() {
    EnemyControl::DoStart();
    invoke("StartTurn", kTurnEvery);
}

void E6Control::move() {
    if (!seen() || !ParTrs || !PlayerControl::Instance) return;
    if (enemyState != EnemyState::idle && enemyState != EnemyState::run) return;
    const float own = transform().position().x;
    const float player = PlayerControl::Instance->transform().position().x;
    // Straight above or below the player there is no side to look at: the facing stays.
    if (own > player) ParTrs->setEulerAngles(kFaceLeft);
    else if (own < player) ParTrs->setEulerAngles(kFaceRight);
}

void E6Control::StartTurn() {
    if (dead()) return;
    enemyState = EnemyState::turn;
    play("Turn");
}

void E6Control::CallRun() {
    if (dead()) return;
    enemyState = EnemyState::run;
}

void E6Control::EndTurn() {
    EnemyControl::EndTurn();
    if (dead()) return;
    // The base leaves it running in "Run"; the watcher rests in "Idle" until the next turn.
    enemyState = EnemyState::idle;
    invoke("StartTurn", kTurnEvery);
    play("Idle");
}

void E6Control::describe(eng::TypeBuilder<E6Control>& t) {
    t.inherit<EnemyControl>().op("CallRun", &E6Control::CallRun);
}

}  // namespace game
