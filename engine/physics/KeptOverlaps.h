#pragma once
// Box overlaps that are asked again with the very same box, as an enemy standing still probes its
// ground every tick. While Box2D's broadphase tree keeps its shape (ContactTracker counts its
// changes), a box meets the same fixtures in the same order, and a fixture whose body did not
// move overlaps the box as it did; the layers and whether a fixture is a trigger are asked every
// time. So the answer is always the one PhysicsQueries::overlapBox gives at that moment.
#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Vec.h"

class b2World;
class b2Fixture;

namespace eng {

class Collider2D;

class KeptOverlaps {
public:
    /// The colliders that overlap the box (see PhysicsQueries::overlapBox), with the tree at
    /// `treeRevision`. Call it only between steps, when that revision is the tree's.
    std::vector<Collider2D*> overlapBox(const b2World& world, std::uint64_t treeRevision, Vec2 center,
                                        Vec2 size, float angle, int mask, bool hitTriggers);

private:
    /// A fixture the box's broadphase box meets, in the tree's order.
    struct Met {
        b2Fixture* fixture = nullptr;
        b2Transform xf{b2Vec2_zero, b2Rot(0.0f)};  // its body's pose when `overlaps` was worked out
        bool known = false;
        bool overlaps = false;
    };
    struct Kept {
        float box[5] = {};  // centre, size and angle, as asked
        std::uint64_t treeRevision = 0;
        std::uint64_t lastAsked = 0;
        std::vector<Met> met;
    };
    /// A few boxes are asked again and again; more than this are rarely worth keeping.
    static constexpr std::size_t kKept = 8;
    std::vector<Kept> kept_;
    std::uint64_t asked_ = 0;
};

}  // namespace eng
