#pragma once
// A polygon collider for slopes and odd shapes: `points` in the object's own space (plus
// `offset`), in either winding. A convex outline of up to eight corners is one piece; a longer
// or concave one is split into convex pieces, each with its own contacts.
#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    void outline(std::vector<std::vector<Vec2>>& pieces) const override;
    static void describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void shapeKey(std::vector<float>& out) const override;
    bool shapeKeyIs(std::span<const float> kept) const override;
};

}  // namespace eng
