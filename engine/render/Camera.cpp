#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Camera::awake() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->addCamera(*this);
}

void Camera::onDestroy() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->removeCamera(*this);
}

void Camera::setScreenSize(Vec2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) screen_ = pixels;
}

Vec2 Camera::position() const { return transform().position().xy(); }

float Camera::pixelsPerUnit() const {
    return orthographicSize > 0.0f ? screen_.y / (2.0f * orthographicSize) : kPixelsPerUnit;
}

Rect Camera::viewRect() const {
    float halfH = orthographicSize;
    return Rect::around(position(), {halfH * aspect(), halfH});
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec2 c = position();
    return {screen_.x * 0.5f + (world.x - c.x) * ppu, screen_.y * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    float ppu = pixelsPerUnit();
    Vec2 c = position();
    return {c.x + (screen.x - screen_.x * 0.5f) / ppu, c.y - (screen.y - screen_.y * 0.5f) / ppu, 0.0f};
}

namespace {

bool canBeMain(const GameObject& o, const Camera* c) {
    // A cover drawn over the UI shows no part of the scene's world: never the main camera.
    return !o.destroyed() && o.activeInHierarchy() && c && c->enabled() && !c->overUi;
}

}  // namespace

Camera* Camera::main(const Runtime& runtime) {
    // The player and the scenery ask for the main camera every tick, and walking every object
    // with a type test on each component was a tenth of an idle tick. A camera that can be the
    // main one is awake, so the awake cameras are enough to look at; only when two of them
    // could be it does the order of the objects decide, as below.
    if (const auto* rs = runtime.get<RenderSystem>()) {
        Camera* only = nullptr;
        int candidates = 0;
        for (Camera* c : rs->awakeCameras()) {
            const GameObject& o = c->gameObject();
            if (canBeMain(o, c) && o.getComponent<Camera>() == c) {
                only = c;
                ++candidates;
            }
        }
        if (candidates == 1) return only;
    }
    Camera* first = nullptr;
    for (const auto& o : runtime.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        Camera* c = o->getComponent<Camera>();
        if (!canBeMain(*o, c)) continue;
        if (o->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
