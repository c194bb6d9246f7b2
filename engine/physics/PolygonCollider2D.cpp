/*
 * Turns a polygon's points into convex pieces, and flattens the fields they come from into a float
 * key that can later be compared in place, without building a second key.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexSplit.h"

namespace eng {

void PolygonCollider2D::outline(std::vector<std::vector<Vec2>>& pieces) const {
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points) moved.push_back(p + offset);
    splitConvex(moved, pieces);
}

void PolygonCollider2D::shapeKey(std::vector<float>& out) const {
    // Offset first, then x, y per point: shapeKeyIs reads this same layout, so change both
    // together.
    out.push_back(offset.x);
    out.push_back(offset.y);
    for (Vec2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

bool PolygonCollider2D::shapeKeyIs(std::span<const float> kept) const {
    // The size test must come first, as it keeps every index in range: three points need 8 floats,
    // the last at kept[6] and kept[7].
    if (kept.size() != 2 + 2 * points.size() || !sameBits(kept[0], offset.x) || !sameBits(kept[1], offset.y))
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!sameBits(kept[2 + 2 * i], points[i].x) || !sameBits(kept[3 + 2 * i], points[i].y)) return false;
    return true;
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    t.inherit<Collider2D>().field("points", &PolygonCollider2D::points);
}

}  // namespace eng
