#pragma once
// The physics world's record of one body: the object it moves, its Rigidbody2D (none for a
// static body) and the colliders on it, with the poses last exchanged with the transform so
// that moves made by code can be told from moves made by the simulation.
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Vec.h"

class b2Body;

namespace eng {

class GameObject;
class Rigidbody2D;
class Collider2D;

struct PhysicsBody {
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    Vec2 syncedPosition;      ///< the transform's world position when last exchanged
    float syncedAngle = 0.0f;  ///< radians, likewise
    b2Vec2 bodyPosition{0.0f, 0.0f};  ///< the body's pose when last exchanged
    float bodyAngle = 0.0f;
};

}  // namespace eng
