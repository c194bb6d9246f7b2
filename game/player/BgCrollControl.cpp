/*
 * Compares the main camera's position with the one kept from the last movement, then turns the
 * sideways part into a texture offset and the vertical part into a local move. start() has to take
 * the first position, or the first update would count the way from the stored LasPos as movement.
 */
#include "game/player/BgCrollControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
/// The texture offset runs over one whole texture width, then starts again.
constexpr float kWrap = 1.0f;
}  // namespace

eng::Vec3 BgCrollControl::cameraPosition() const {
    // Without a main camera the movement comes out as zero, so update() changes nothing.
    const eng::Camera* cam = eng::Camera::main(runtime());
    return cam ? cam->transform().position() : LasPos;
}

void BgCrollControl::start() {
    LasPos = cameraPosition();
    if (render) render->sortingLayer = kSortingLayer;
}

void BgCrollControl::update() {
    const eng::Vec3 now = cameraPosition();
    deltaPos = now - LasPos;
    if (deltaPos == eng::Vec3{}) return;
    if (render) {
        eng::Vec2& offset = render->material.mainTextureOffset;
        offset.x += (now.x - LasPos.x) * time().smoothDeltaTime() * speedX;
        // Offsets 0 and 1 show the same picture; a moving camera keeps it off 0.
        if (std::fabs(offset.x) >= kWrap) offset = {0.0f, 0.0f};
        else if (offset.x == 0.0f) offset = {kWrap, 0.0f};
    }
    // With speedY 0.25 a camera rise of 2 lowers the local position by 0.5.
    transform().setLocalPosition(transform().localPosition() + eng::Vec3{0.0f, -(deltaPos.y * speedY), 0.0f});
    LasPos = now;
}

void BgCrollControl::describe(eng::TypeBuilder<BgCrollControl>& t) {
    t.field("speedX", &BgCrollControl::speedX)
        .field("speedY", &BgCrollControl::speedY)
        .field("render", &BgCrollControl::render)
        .field("LasPos", &BgCrollControl::LasPos)
        .field("deltaPos", &BgCrollControl::deltaPos);
}

}  // namespace game
