#pragma once
// How the player reads a solid contact: one point or two level points is something under or
// over it (ground, a box, a spring, an enemy's top), two points at one x is a vertical face, and
// anything else (two points at different x and y) is neither. The comparisons are exact on
// purpose: with the body's rotation fixed at 0, a box on flat ground gives two points with
// bit-identical y, and one against a wall two points with bit-identical x.
#include "engine/core/Vec.h"
#include "engine/physics/Collision2D.h"

namespace game {

struct ContactShape {
    int count = 0;
    eng::Vec2 p0;
    eng::Vec2 p1;
    eng::Vec2 normal0;

    explicit ContactShape(const eng::Collision2D& c) : count(c.contactCount) {
        if (count >= 1) {
            p0 = c.contacts[0].point;
            normal0 = c.contacts[0].normal;
        }
        if (count >= 2) p1 = c.contacts[1].point;
    }

    /// One point, or two at the same height.
    bool level() const { return count == 1 || (count == 2 && p0.y == p1.y); }
    /// Two points at the same x.
    bool verticalFace() const { return count == 2 && p0.x == p1.x; }
    /// A vertical face on the side the character faces.
    bool faceAhead(float characterX, float facing) const {
        return verticalFace() && (p0.x - characterX) * facing > 0.0f;
    }
    /// One or two points; contacts with more are left alone altogether.
    bool handled() const { return count == 1 || count == 2; }
};

}  // namespace game
