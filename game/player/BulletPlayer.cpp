/*
 * Moves the bullet by position and ends it at its first enemy, box or ground contact. Init() sets
 * place and direction; update() then only follows the turn it was given.
 */
#include "game/player/BulletPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "game/Tags.h"
#include "game/player/EnemyHits.h"

namespace game {

void BulletPlayer::Init(eng::Transform* trs) {
    if (!trs) return;
    transform().setPosition(trs->position());
    // The muzzle's whole turn, so the right-hand directions match exactly.
    transform().setEulerAngles(trs->eulerAngles());
}

void BulletPlayer::update() {
    // At 12 units per second a frame of 0.02 s moves it 0.24 units.
    transform().translate(transform().right() * (sp * time().smoothDeltaTime()));
}

void BulletPlayer::onTriggerEnter(eng::Collider2D& other) {
    // Two colliders can be met in the same step, before the destroyed object is gone.
    if (gameObject().destroyed()) return;  // one hit is all a bullet has
    eng::GameObject& o = other.gameObject();
    if (o.tag == Tags::kEnemy) {
        EnemyHits::bullet(o, transform(), kDamage);
        end();
    } else if (o.tag == Tags::kBox || o.tag == Tags::kGround) {
        end();
    }
}

// Goes without the impact effect, unlike end().
void BulletPlayer::onBecameInvisible() { runtime().destroy(&gameObject()); }

void BulletPlayer::end() {
    const eng::Vec3 at = transform().position();
    runtime().destroy(&gameObject());
    if (!EffDes.empty()) runtime().instantiate(EffDes, at);
}

void BulletPlayer::report(eng::Json& out) const {
    const eng::Vec3 p = transform().position();
    out["bullet"] = {{"position", {p.x, p.y}}};
}

}  // namespace game
