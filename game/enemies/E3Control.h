#pragma once
// The crawler: walks along the faces of a block and, where a face ends under its probe, swings a
// quarter turn over the edge onto the next face, so it circles the block: counter-clockwise when
// it faces left, clockwise when it faces right. Every swing snaps the probe onto the matching
// corner of the collider it last stood on, so the walk never drifts off the block. A stomp hurts
// the player unless the player blinks; when it dies its body is let go and falls. It also dies
// when the object it last stood on goes (a box broken from below).
//
// Its template needs a kinematic body, the probe `trs` as a child at its feet, at the front, and
// a pivot that is the crawler itself (the swing turns the crawler's own transform while the walk
// follows the pivot). The faces it walks on must be on layer 0 or 14.
//
// Which face it is on is its own Euler z: 0 on top, 90 on the left face, 180 underneath, 270 on
// the right face when it faces left; mirrored (90 on the right face) when it faces right.
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "game/enemies/EnemyControl.h"

namespace eng {
class Collider2D;
}

namespace game {

class E3Control : public EnemyControl {
public:
    /// What the probe looks for: layers 0 (ground, boxes) and 14 (blocks for crawlers).
    static constexpr int kGroundMask = (1 << 0) | (1 << 14);
    /// The probe box, world units: a sliver standing across the surface under the probe point.
    static constexpr float kProbeWidth = 0.01f;
    static constexpr float kProbeHeight = 0.05f;
    /// One swing over an edge, degrees.
    static constexpr float kSwing = 90.0f;

    E3Control() : EnemyControl(EnemyKinds::row("E3Control")) {}

    eng::Transform* trs = nullptr;  ///< scene: the probe point at its feet, at the front

    /// Swings over the edge at once (there is no turning state). Nothing once dead.
    void StartTurn() override;
    /// "Run", then a quarter turn about the pivot (counter-clockwise facing left, clockwise facing
    /// right) and the probe put on the matching corner of the last collider. Nothing once dead;
    /// only "Run" when that collider has gone.
    void EndTurn() override;

    void onDestroy() override;
    /// Where it is, on which face and whether it lives: what an input script is timed against.
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<E3Control>& t);

protected:
    /// The base set-up; the last collider starts as the crawler's own box.
    void DoStart() override;
    /// The walk; death once the last collider has gone; the tilt once dead; while running, the
    /// ground probe, seen or not.
    void DoUpdate() override;
    /// A swing at an upright face ahead, as the base turns, but never at the player.
    void DoOnCollision(const eng::Collision2D& contact) override;

private:
    class GroundWatch;

    void probe();
    void standOn(eng::Collider2D* c);
    void groundGone();

    eng::Collider2D* LastCollider = nullptr;  // null once its object went
    GroundWatch* watch_ = nullptr;            // tells us when LastCollider's object goes
};

}  // namespace game
