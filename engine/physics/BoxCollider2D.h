#pragma once
// A box collider: `size` wide and high around the object's position plus `offset`, turned and
// scaled with its object.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

    void outline(std::vector<std::vector<Vec2>>& pieces) const override;
    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void shapeKey(std::vector<float>& out) const override;
    bool shapeKeyIs(std::span<const float> kept) const override;
};

}  // namespace eng
