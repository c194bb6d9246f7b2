#include "game/enemies/E5Control.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace game {

void E5Control::DoStart() {
    EnemyControl::DoStart();
    StartY = transform().position().y;
}

void E5Control::move() {
    if (ParTrs && seen() && enemyState == EnemyState::run) {
        ParTrs->translate(eng::Vec3{0.0f, 1.0f, 0.0f} * (speedY * time().smoothDeltaTime()));
        // The edge is tested after the step, so the flyer may pass it by one frame's step
        // before it heads back.
        const float y = ParTrs->position().y;
        if (y <= StartY - kBand && speedY < 0.0f) speedY = std::fabs(speedY);
        else if (y >= StartY + kBand && speedY > 0.0f) speedY = -std::fabs(speedY);
    }
    EnemyControl::move();
}

}  // namespace game
