#pragma once
// The bouncer: whenever it has dropped below the height it started at, it is thrown straight up
// at kThrowUp, so it keeps jumping in place, seen or not. A bump only replays "Run" (and wakes a
// bouncer that lay still in `idle`).
#include "engine/core/ComponentType.h"
#include "game/enemies/EnemyControl.h"

namespace game {

class E9Control : public EnemyControl {
public:
    /// The upward speed it is thrown at, units per second; it also stops any sideways drift.
    static constexpr float kThrowUp = 4.0f;

    E9Control() : EnemyControl(EnemyKinds::row("E9Control")) {}

    /// No flip and no "Turn": straight back to "Run" (nothing once dead).
    void StartTurn() override { EndTurn(); }

    static void describe(eng::TypeBuilder<E9Control>& t) { t.inherit<EnemyControl>(); }

protected:
    /// The base set-up; the starting height is remembered.
    void DoStart() override;
    /// The throw; it never walks.
    void DoUpdate() override;

private:
    float startPos = 0.0f;
};

}  // namespace game
