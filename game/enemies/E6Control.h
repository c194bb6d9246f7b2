#pragma once
// The watcher: it never walks; it keeps facing the player and every kTurnEvery seconds plays
// "Turn", whose clip drives the rest of its cycle by name: `CallRun` hands the facing back to the
// player part way through, `EndTurn` ends the cycle in "Idle" and schedules the next "Turn".
// It does not fall when it dies: its "Die" clip calls `dest`, which is the only way it goes
// (out of view or not).
#include "engine/core/ComponentType.h"
#include "game/enemies/EnemyControl.h"

namespace game {

class E6Control : public EnemyControl {
public:
    /// Game seconds from creation, and from the end of each "Turn", to the next "Turn".
    static constexpr float kTurnEvery = 2.0f;

    E6Control() : EnemyControl(EnemyKinds::row("E6Control")) {}

    /// "Turn" starts and holds until its clip calls back; no flip. Nothing once dead. A wall
    /// ahead (the base's bump) starts one too.
    void StartTurn() override;
    /// Called by the end of "Turn": back to "Idle" with the next "Turn" scheduled. Nothing once
    /// dead.
    void EndTurn() override;
    /// Called part way through "Turn": the watcher follows the player again. Nothing once dead.
    void CallRun();

    static void describe(eng::TypeBuilder<E6Control>& t);

protected:
    /// The base set-up, and the first "Turn" scheduled.
    void DoStart() override;
    /// Only turns to face the player, while seen and in `idle` or `run`.
    void move() override;
};

}  // namespace game
