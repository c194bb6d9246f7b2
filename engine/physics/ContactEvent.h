#pragma once
// One contact event of a physics step, kept in world terms until it is delivered to each side.
#include "engine/core/Vec.h"

namespace eng {

class Collider2D;

struct ContactEvent {
    enum class Kind { Begin, Stay, End, TriggerEnter };
    Kind kind = Kind::Begin;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    /// The side that left the world (destroyed or deactivated): it hears nothing more.
    const Collider2D* silent = nullptr;
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0.0f, 0.0f};
    Vec2 normal;  ///< from a toward b
    bool enabled = true;
};

}  // namespace eng
