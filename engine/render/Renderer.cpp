#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Renderer::awake() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->add(*this);
}

Rect Renderer::measureBounds(Vec2 c, Vec2 size) const {
    const Transform& t = transform();
    Vec2 h = size * 0.5f;
    Vec2 first = t.transformPoint(Vec3{c.x - h.x, c.y - h.y, 0.0f}).xy();
    Rect r{first, first};
    r.include(t.transformPoint(Vec3{c.x + h.x, c.y - h.y, 0.0f}).xy());
    r.include(t.transformPoint(Vec3{c.x - h.x, c.y + h.y, 0.0f}).xy());
    r.include(t.transformPoint(Vec3{c.x + h.x, c.y + h.y, 0.0f}).xy());

    boundsRevision_ = t.revision();
    boundsCenter_ = c;
    boundsSize_ = size;
    boundsCache_ = r;
    boundsCached_ = true;
    return r;
}

void Renderer::onDestroy() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->remove(*this);
}

}  // namespace eng
