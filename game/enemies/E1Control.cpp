/*
 * Routes each kind of hit into the base's kill sequence and moves the body every update, dead or
 * alive.
 */
#include "game/enemies/E1Control.h"

namespace game {

void E1Control::hit(eng::Transform* trs, float) { killSequence(trs, kind().guardHit); }
void E1Control::hitUp(eng::Transform* trs, float) { killSequence(trs, kind().guardHitUp); }
// No guard here, whatever the row says.
void E1Control::hitBullet(eng::Transform* trs, float) { killSequence(trs, false); }
void E1Control::Die(eng::Transform* trs) { dieSequence(trs); }

void E1Control::DoUpdate() {
    move();
    if (dead() && kind().tilt) tiltAlongVelocity();
}

}  // namespace game
