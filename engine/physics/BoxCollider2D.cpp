/*
 * Gives a box's corners and the numbers that decide its shape, all in the object's own space.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::outline(std::vector<std::vector<Vec2>>& pieces) const {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    // Counter-clockwise from the lower left: offset (1, 0) and size (2, 4) give (0, -2), (2, -2),
    // (2, 2), (0, 2).
    pieces.push_back({{offset.x - hx, offset.y - hy},
                      {offset.x + hx, offset.y - hy},
                      {offset.x + hx, offset.y + hy},
                      {offset.x - hx, offset.y + hy}});
}

void BoxCollider2D::shapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
}

bool BoxCollider2D::shapeKeyIs(std::span<const float> kept) const {
    // Must match shapeKey in count and order, or an unchanged box would look changed.
    return kept.size() == 4 && sameBits(kept[0], offset.x) && sameBits(kept[1], offset.y) &&
           sameBits(kept[2], size.x) && sameBits(kept[3], size.y);
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.inherit<Collider2D>().field("size", &BoxCollider2D::size);
}

}  // namespace eng
