#pragma once
// The physics world's record of one body: the object it moves, its Rigidbody2D (none for a
// static body) and the colliders on it, with the poses last exchanged with the transform so
// that moves made by code can be told from moves made by the simulation.
#include <cstdint>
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
    /// The transform's revision when its pose was last compared with the synced one: while it
    /// stays, nothing up the chain moved and the comparison would find what it found then.
    std::uint64_t pushedRevision = 0;
};

}  // namespace eng
