#pragma once
// The character's bullet: flies straight along its right-hand direction, hurts the first enemy
// it meets, stops at boxes and ground, and goes when no camera shows it any more. It carries a
// trigger collider and moves by position, so give its template a kinematic body.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class BulletPlayer : public eng::Component {
public:
    /// Damage a bullet does to an enemy.
    static constexpr int kDamage = 10;

    float sp = 12.0f;     ///< scene: flight speed, units per second
    eng::Template EffDes;  ///< scene: impact effect, may be empty

    /// Puts the bullet at `trs` and turns it to fly along `trs`'s right-hand direction.
    void Init(eng::Transform* trs);

    void update() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onBecameInvisible() override;
    /// "bullet": where the player's shot is.
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<BulletPlayer>& t) {
        t.field("sp", &BulletPlayer::sp).field("EffDes", &BulletPlayer::EffDes);
    }

private:
    void end();
};

}  // namespace game
