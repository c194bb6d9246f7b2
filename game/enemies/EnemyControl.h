#pragma once
// The base of every enemy: what the nine kinds share. It walks a pivot along its right axis
// while a camera sees it, keeps it between two patrol limits and turns it there and at walls
// ahead, and runs the one kill sequence whose differences per kind are a row of EnemyKinds.
// A kind derives from it, hands its row to the constructor and overrides only the hooks where
// it moves differently; the kill operations read the row and are not overridden.
//
// Facing: an enemy faces along the negative right axis of its pivot, so rotation (0, 0, 0)
// faces -x and (0, 180, 0) faces +x; walking moves along right x `speed`, so a walker that walks
// the way it faces has a negative speed.
//
// When the engine calls in (these only forward to the hooks):
//   start             DoStart(), once, before the first frame
//   update            DoUpdate(), every frame
//   onContactBegin    DoOnCollision(contact)
//   onBecameInvisible removes a dead body (for the kinds whose row says so)
// A kill leaves the object on the layer "die", which touches nothing, so a dead body falls
// through the level and out of view.
//
// A kind that only differs in its row is this:
//   class E2Control : public EnemyControl {
//   public:
//       E2Control() : EnemyControl(EnemyKinds::row("E2Control")) {}
//       static void describe(eng::TypeBuilder<E2Control>& t) { t.inherit<EnemyControl>(); }
//   };
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "game/enemies/EnemyKind.h"
#include "game/enemies/EnemyKinds.h"

namespace eng {
class Animator;
class Renderer;
class Rigidbody2D;
}  // namespace eng

namespace game {

class EnemyControl : public eng::Component {
public:
    enum class EnemyState : int { idle = 0, run = 1, turn = 2, attack = 3, hit = 4, die = 5 };

    /// Points of one award: a stomp, a bullet, a touch, and the base `Die`.
    static constexpr int kKillPoints = 100;
    /// The knock-back: sideways away from the cause at this speed, and up at kTossUp.
    static constexpr float kTossSide = 0.3f;
    static constexpr float kTossUp = 2.0f;

    EnemyControl() : EnemyControl(EnemyKinds::base()) {}
    explicit EnemyControl(const EnemyKind& kind) : kind_(&kind) {}

    // --- Fields, in the order the level data lists them ---
    eng::Animator* animator = nullptr;  ///< scene: the enemy's animation controller
    eng::Rigidbody2D* rb2d = nullptr;   ///< scene: its body
    eng::Renderer* render = nullptr;    ///< scene: its renderer; walking waits while unseen
    eng::Transform* ParTrs = nullptr;   ///< scene: the pivot that walks and turns (empty: itself)
    float speed = 0.0f;                 ///< scene: signed speed along the pivot's right axis
    std::vector<float> LimitX;          ///< scene: [left x, right x]; any other length: no limits
    EnemyState enemyState = EnemyState::idle;  ///< scene: the starting state

    // --- The hooks, in this order; kinds override what differs ---
protected:
    /// Set-up before the first frame: an empty pivot becomes the enemy itself.
    virtual void DoStart();
    /// One frame's work: the walk, and a dead body's tilt when the row asks for it.
    virtual void DoUpdate();
    /// One frame's walk along the patrol line, with the clamp and turns at its limits.
    virtual void move();

public:
    /// Turns about (flips a moving enemy) and finishes the turn at once. Nothing once dead.
    virtual void StartTurn();
    /// Back to walking: "Run". Nothing once dead.
    virtual void EndTurn();
    // The four kill operations; `trs` is the cause, `damage` is not used. Each runs the kill
    // sequence (see killSequence and dieSequence) with the row's differences, every time it is
    // called, dead or not. The bare base (a row that is not killable) does nothing in the first
    // three and only awards kKillPoints in `Die`. They stay virtual for probes that record
    // calls; a kind has no reason to override them.
    /// Killed by a touch: guarded by the row's `guardHit`.
    virtual void hit(eng::Transform* trs, float damage);
    /// Killed by a stomp from above: guarded by the row's `guardHitUp`.
    virtual void hitUp(eng::Transform* trs, float damage);
    /// Killed by the player's bullet: never guarded.
    virtual void hitBullet(eng::Transform* trs, float damage);
    /// Killed by anything else (a breaking box, the blinking player's touch, lost ground).
    virtual void Die(eng::Transform* trs);

protected:
    /// A contact began: turns about at a wall ahead (two points on one vertical line).
    virtual void DoOnCollision(const eng::Collision2D& contact);

public:
    /// Removes the enemy at once (its "Die" clip may call it).
    virtual void dest();

    // --- What kinds build their kill operations from ---
    const EnemyKind& kind() const { return *kind_; }
    bool dead() const { return enemyState == EnemyState::die; }
    /// Starts a state from its beginning on the first layer.
    void play(const std::string& state);

    // --- Engine hooks, forwarding only ---
    void start() final;
    void update() final;
    void onContactBegin(const eng::Collision2D& c) final;
    void onBecameInvisible() final;
    /// "enemy": kind, position, velocity, state and alive; a kind that reports more calls this.
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<EnemyControl>& t);

protected:
    /// The kind's thread object, handed over as the body dies (and forgotten by the kind, so a
    /// second kill reaches for no freed object); destroyed when the row's `thread` says so.
    /// None by default.
    virtual eng::GameObject* takeThread() { return nullptr; }
    /// Turns the enemy so its up axis points along the body's velocity (a dead body tumbling).
    void tiltAlongVelocity();
    /// True while a camera sees the renderer.
    bool seen() const;
    /// The game time, in seconds, that the kinds' waits count in.
    float now() const;

    /// The facings a turn sets: rotation 0 faces -x, a half turn about y faces +x.
    static constexpr eng::Vec3 kFaceLeft{0.0f, 0.0f, 0.0f};
    static constexpr eng::Vec3 kFaceRight{0.0f, 180.0f, 0.0f};
    /// Turns the pivot to face the other way.
    void flipFacing();

private:
    /// The kill by hit, hitUp or hitBullet: with `guarded`, a player who is not blinking is hurt
    /// instead and the enemy lives on; otherwise the row's steps and one award of kKillPoints.
    void killSequence(eng::Transform* trs, bool guarded);
    /// The kill by `Die`: one award, the row's steps, and a second award when the row's
    /// `diePoints` asks for it.
    void dieSequence(eng::Transform* trs);
    void dyingSteps(eng::Transform* trs);
    void award();

    const EnemyKind* kind_;
};

}  // namespace game
