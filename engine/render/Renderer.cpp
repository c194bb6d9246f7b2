#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Renderer::awake() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->add(*this);
}

Rect Renderer::worldBoundsOf(Vec2 c, Vec2 size) const {
    // The world bounds are a function of the chain's local values alone, which the transform's
    // revision stands for: one comparison instead of walking the chain's rotations (sines and
    // cosines at every level, for every corner), or even its values (a third of visibility).
    const Transform& t = transform();
    if (boundsCached_ && c == boundsCenter_ && size == boundsSize_ && t.revision() == boundsRevision_)
        return boundsCache_;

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
