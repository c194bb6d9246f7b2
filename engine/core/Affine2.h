#pragma once
// A 2D affine map [a c tx; b d ty]: the columns (a, b) and (c, d) are where the local x and y axes
// go. Bones, attachments and the object's own transform compose through it, so shear from a
// non-uniformly scaled parent survives to the renderer instead of being rounded away; colliders
// map their outlines into their body's space through it for the same reason.
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/Vec.h"

namespace eng {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translate, then rotate (degrees, counter-clockwise), then scale: the usual bone order.
    static Affine2 fromTRS(Vec2 t, float degrees, Vec2 s) {
        float cs = 1.0f, sn = 0.0f;  // most bones and pictures sit unturned
        if (degrees != 0.0f) {
            float r = degrees * kRadiansPerDegreeF;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }

    /// Rotation (degrees) and scale that reproduce this map when it has no shear. A mirrored map
    /// (negative determinant) reads as a negative x scale, which is how the renderer flips.
    void decompose(float& degrees, Vec2& scale) const {
        float sx = std::sqrt(a * a + b * b);
        float det = determinant();
        if (det < 0.0f) {
            degrees = sx > 0.0f ? std::atan2(-b, -a) * kDegreesPerRadianF : 0.0f;
            scale = {-sx, sx > 0.0f ? -det / sx : 0.0f};
        } else {
            degrees = sx > 0.0f ? std::atan2(b, a) * kDegreesPerRadianF : 0.0f;
            scale = {sx, sx > 0.0f ? det / sx : 0.0f};
        }
        // atan2 gives -0 and tiny residues for axis-aligned maps; the game compares exactly.
        if (std::fabs(degrees) < 1e-4f) degrees = 0.0f;
    }
};

}  // namespace eng
