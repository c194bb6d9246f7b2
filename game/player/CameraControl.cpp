#include "game/player/CameraControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerControl.h"

namespace game {

void CameraControl::ChangeRotation() {
    if (!PlayerControl::Instance || !chil) return;
    eng::Camera* cam = eng::Camera::main(runtime());
    if (!cam) return;
    chil->setPosition(cam->transform().position());
}

void CameraControl::update() {
    PlayerControl* player = PlayerControl::Instance;
    if (!player || !chil) return;
    eng::Vec3 local = chil->localPosition();
    // Only while a direction is held: a standing character keeps the view where the turn left it.
    if (std::fabs(local.x) > kSettleDistance && player->move != 0) {
        float step = kEaseSpeed * time().deltaTime();
        chil->setLocalPosition({eng::moveTowards(local.x, 0.0f, step), 0.0f, 0.0f});
    }
}

}  // namespace game
