#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Renderer::awake() {
    if (auto* rs = runtime().get<RenderSystem>()) rs->add(*this);
}

Rect Renderer::worldBoundsOf(Vec2 c, Vec2 size) const {
    // The world bounds are a function of the chain's local values alone: compare the chain's
    // revisions (cheap) before walking its rotations (sines and cosines at every level, for
    // every corner). Revisions instead of the values themselves: a third of a tick's visibility.
    bool same = boundsCached_ && c == boundsCenter_ && size == boundsSize_;
    size_t depth = 0;
    for (const Transform* t = &transform(); same && t; t = t->parent(), ++depth)
        same = depth < boundsChain_.size() &&
               boundsChain_[depth] == ChainLink{t, t->revision()};
    if (same && depth == boundsChain_.size()) return boundsCache_;

    Vec2 h = size * 0.5f;
    const Transform& t = transform();
    Vec2 first = t.transformPoint(Vec3{c.x - h.x, c.y - h.y, 0.0f}).xy();
    Rect r{first, first};
    r.include(t.transformPoint(Vec3{c.x + h.x, c.y - h.y, 0.0f}).xy());
    r.include(t.transformPoint(Vec3{c.x - h.x, c.y + h.y, 0.0f}).xy());
    r.include(t.transformPoint(Vec3{c.x + h.x, c.y + h.y, 0.0f}).xy());

    boundsChain_.clear();
    for (const Transform* link = &t; link; link = link->parent())
        boundsChain_.push_back({link, link->revision()});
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
