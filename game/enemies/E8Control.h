#pragma once
// The hopper: stands for kWait seconds, then jumps straight up and walks forward only while it
// is in the air (the base walk moves in `run`, and `run` is the jump), lands, and stands again.
// Its body is dynamic and stays so when it dies; a dead hopper does not tilt.
//
// Landing is seen two ways: a contact that begins at one point, or at two points level with
// each other below the hopper's feet; and a lasting contact that passes the same test while the
// hopper is in `run` with no vertical speed (it was turned on the ground at a patrol limit).
// A dead hopper takes no landing: the contact that killed it may still be reported to it in the
// same step, and standing it up again would make the body hop off and never be removed.
//
// When the engine calls in, beyond the base's hooks:
//   onContactStay  every physics step for every solid contact that lasts
#include "game/enemies/EnemyControl.h"

namespace game {

class E8Control : public EnemyControl {
public:
    /// Seconds the hopper stands before it may jump again.
    static constexpr float kWait = 2.0f;
    /// Vertical speed of a jump, units per second.
    static constexpr float kJumpSpeed = 2.5f;

    E8Control() : EnemyControl(EnemyKinds::row("E8Control")) {}

    void StartTurn() override;

    void onContactStay(const eng::Collision2D& c) override;

    static void describe(eng::TypeBuilder<E8Control>& t) { t.inherit<EnemyControl>(); }

protected:
    /// The base set-up, then standing with a fresh wait.
    void DoStart() override;
    /// The walk, the jump once the wait is over and a camera sees it, and the animator's
    /// "velocity" (the body's vertical speed), every frame.
    void DoUpdate() override;
    /// A wall ahead turns it (the base), then the landing test.
    void DoOnCollision(const eng::Collision2D& c) override;

private:
    /// Stands: "Idle", `idle`, and the next jump kWait seconds from now.
    void OnIdle();
    /// Jumps: "JumpUp", `run`, straight up at kJumpSpeed.
    void OnRun();
    /// The contact is ground under its feet: one point, or two level points below its own y.
    bool landsOn(const eng::Collision2D& c) const;

    /// Game time after which the next jump may start.
    float TimeJump = 0.0f;
};

}  // namespace game
