#pragma once
// The thrower: walks its patrol line like any enemy (or stands, with speed 0), looks a short way
// ahead of itself for the character and, when it sees it, plays "Attack", whose clip throws one
// projectile (`CallBullet`) and then ends the attack (`OutAttack`). It dies by its row of the
// kinds' table: no guard, the body stays as it is, and a dead body tumbles along its flight.
//
// Its template needs a dynamic body (a kinematic one would float off on the knock-back, since the
// row does not let the body go), a `PosAttack` child at the hand, and in `Bl` a template that
// carries a BulletMonkey.
#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "game/enemies/EnemyControl.h"

namespace game {

class E4Control : public EnemyControl {
public:
    /// How far ahead of the hand the thrower sees, world units.
    static constexpr float kSightRange = 1.5f;
    /// What the sight meets: layers 8 and 9, the character upright and blinking. Anything else
    /// on those layers in the way hides the character.
    static constexpr int kSightMask = (1 << 8) | (1 << 9);

    E4Control() : EnemyControl(EnemyKinds::row("E4Control")) {}

    float TimeRate = 0.0f;              ///< scene: seconds between the end of one attack and the next
    eng::Template Bl;                   ///< scene: the projectile, a template with a BulletMonkey
    eng::Transform* PosAttack = nullptr;  ///< scene: the hand; the sight and the throw start here

    /// Called by the "Attack" clip: throws one projectile from the hand the way the thrower faces.
    /// Nothing once dead.
    void CallBullet();
    /// Called by the "Attack" clip at its end: back to "Run" (or "Idle" when standing), and the
    /// pause of `TimeRate` starts now. Nothing once dead, so a late call cannot raise the body.
    void OutAttack();

    static void describe(eng::TypeBuilder<E4Control>& t);

protected:
    /// The base set-up; a stationary thrower stands in "Idle" from the start.
    void DoStart() override;
    /// The walk, then the look ahead (while running, or idle and stationary); the tilt once dead.
    void DoUpdate() override;

private:
    bool seesPlayer() const;

    float TimeAttack = 0.0f;  // game time before which no new attack starts
};

}  // namespace game
