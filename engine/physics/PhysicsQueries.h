#pragma once
// Casts and overlaps against the physics world, filtered by a mask of named layers (bit n for
// layer n). Triggers are left out unless asked for.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Fixture;
struct b2AABB;

namespace eng {

class Collider2D;

class PhysicsQueries {
public:
    explicit PhysicsQueries(const b2World& world) : world_(world) {}

    /// The first collider along the ray within `length`. A collider that contains the origin
    /// is not met; a ray of no length meets nothing.
    RaycastHit2D rayCast(Vec2 origin, Vec2 direction, float length, int mask, bool hitTriggers) const;
    /// A box of `size`, turned by `angle` degrees, swept from `origin` along `direction` without
    /// a distance limit: the first collider it meets. Colliders the box already touches where
    /// it starts are not reported. The box stops a skin short of what it meets (about 0.01);
    /// `point` lies on the hit collider's own outline, exactly on it for a face along an axis.
    RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, int mask,
                         bool hitTriggers) const;
    /// Every collider that overlaps or touches (within the shapes' skins) the box, each once.
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle, int mask,
                                        bool hitTriggers) const;

    /// Every fixture whose broadphase box meets `box`, in the tree's order (as b2World::QueryAABB).
    static void nearby(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& out);
    /// Whether a query with `mask` and `hitTriggers` takes the fixture.
    static bool accepts(const b2Fixture* f, int mask, bool hitTriggers);
    static Collider2D* colliderOf(const b2Fixture* f);

private:
    const b2World& world_;
};

}  // namespace eng
