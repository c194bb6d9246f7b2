/*
 * Keeps a line's two ends, gives them in world space and boxes them with the width allowed for.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index == 0) start_ = p;
    else if (index == 1) end_ = p;
}

Vec3 LineRenderer::getPosition(int index) const { return index == 0 ? start_ : end_; }

Vec3 LineRenderer::worldPoint(int index) const {
    Vec3 p = getPosition(index);
    return useWorldSpace ? p : transform().transformPoint(p);
}

Rect LineRenderer::bounds() const {
    Vec2 a = worldPoint(0).xy();
    Rect r{a, a};
    r.include(worldPoint(1).xy());
    float h = width * 0.5f;
    // Half the width goes on both axes whatever the slope: width 0.5 adds 0.25 per side.
    r.min -= Vec2{h, h};
    r.max += Vec2{h, h};
    return r;
}

}  // namespace eng
