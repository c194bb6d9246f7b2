#pragma once
// The answer of a ray cast or box cast: the first collider met, or nothing (collider null).
#include "engine/core/Vec.h"

namespace eng {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;           ///< where the hit collider's surface was met
    Vec2 normal;          ///< the hit surface's normal, pointing back toward the caster
    float distance = 0.0f;  ///< how far the ray or the box travelled
    float fraction = 0.0f;  ///< distance over the cast length (ray casts)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
