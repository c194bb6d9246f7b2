/*
 * Moves a thrown projectile by position and ends it at the character, a box or ground, or out of
 * view. Init must run first, since update multiplies by a speed that starts at zero. Contacts end
 * through breakUp, which may leave an effect; leaving view leaves none.
 */
#include "game/enemies/BulletMonkey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/Tags.h"
#include "game/player/PlayerControl.h"

namespace game {

void BulletMonkey::Init(float speed, eng::Transform* trs) {
    if (trs) transform().setPosition(trs->position());
    // With the default sp of 10, a throw of -1 stores -0.3 and flies at -3 units a second.
    s = speed * kLaunchShare;
}

void BulletMonkey::update() {
    transform().translate(eng::Vec3{1.0f, 0.0f, 0.0f} * (s * sp * time().smoothDeltaTime()));
}

void BulletMonkey::onTriggerEnter(eng::Collider2D& other) {
    // Several things met in one step: the first one ends it, and it breaks up once.
    if (gameObject().destroyed()) return;
    eng::GameObject& o = other.gameObject();
    if (o.tag == Tags::kPlayer) {
        if (auto* player = o.getComponent<PlayerControl>()) player->Hit();
        breakUp();
    } else if (o.tag == Tags::kBox || o.tag == Tags::kGround) {
        breakUp();
    }
}

void BulletMonkey::report(eng::Json& out) const {
    const eng::Vec3 p = transform().position();
    out["nut"] = {{"position", {p.x, p.y}}, {"speed", s * sp}};
}

void BulletMonkey::onBecameInvisible() { runtime().destroy(&gameObject()); }

void BulletMonkey::breakUp() {
    const eng::Vec3 at = transform().position();
    runtime().destroy(&gameObject());
    if (!EffDes.empty()) runtime().instantiate(EffDes, at);
}

}  // namespace game
