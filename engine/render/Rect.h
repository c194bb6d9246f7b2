#pragma once
// An axis-aligned rectangle in world units (y up), used for renderer bounds and camera views.
#include <algorithm>

#include "engine/core/Vec.h"

namespace eng {

struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect around(Vec2 center, Vec2 halfSize) {
        return {center - halfSize, center + halfSize};
    }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    /// Touching edges count as meeting: a sprite flush with the view's edge is still in view.
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void include(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

}  // namespace eng
