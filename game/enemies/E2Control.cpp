#include "game/enemies/E2Control.h"

namespace game {

// The stomp's guard is the row's: a walker whose back hurts is data, not a branch here.
void E2Control::hit(eng::Transform* trs, float) { killSequence(trs, kind().guardHit); }
void E2Control::hitUp(eng::Transform* trs, float) { killSequence(trs, kind().guardHitUp); }
void E2Control::hitBullet(eng::Transform* trs, float) { killSequence(trs, false); }
void E2Control::Die(eng::Transform* trs) { dieSequence(trs); }

void E2Control::DoUpdate() {
    move();
    if (dead() && kind().tilt) tiltAlongVelocity();
}

}  // namespace game
