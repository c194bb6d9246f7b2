/*
 * Answers box overlaps from a short list of remembered boxes. An entry's fixtures are fetched
 * again when the tree revision differs, and a fixture's exact shape test is repeated only when its
 * body's pose differs. Filtering by layer and trigger happens on each call, outside what is
 * remembered.
 */
#include "engine/physics/KeptOverlaps.h"

#include <algorithm>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/Angles.h"
#include "engine/physics/PhysicsQueries.h"

namespace eng {

std::vector<Collider2D*> KeptOverlaps::overlapBox(const b2World& world, std::uint64_t treeRevision, Vec2 center,
                                                  Vec2 size, float angle, int mask, bool hitTriggers) {
    std::vector<Collider2D*> out;
    if (!(size.x > 0.0f && size.y > 0.0f)) return out;
    const float box[5] = {center.x, center.y, size.x, size.y, angle};
    ++asked_;
    // Bits are compared, not values: 0 and -0 make two entries, which costs room but never gives a
    // wrong match.
    auto it = std::find_if(kept_.begin(), kept_.end(),
                           [&](const Kept& k) { return std::memcmp(k.box, box, sizeof box) == 0; });
    if (it == kept_.end()) {
        if (kept_.size() < kKept) {
            it = kept_.emplace(kept_.end());
        } else {  // the box asked longest ago makes room
            it = std::min_element(kept_.begin(), kept_.end(),
                                  [](const Kept& a, const Kept& b) { return a.lastAsked < b.lastAsked; });
        }
        std::memcpy(it->box, box, sizeof box);
        // A reused entry still holds its former box's fixtures; a revision that differs from the
        // tree's gets them replaced below.
        it->treeRevision = 0;
    }
    Kept& k = *it;
    k.lastAsked = asked_;

    b2PolygonShape shape;
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angle * kRadiansPerDegreeF));
    // The kept fixture pointers are only good for this revision, so destroying a fixture must
    // change it. The old list is cleared without being read.
    if (k.treeRevision != treeRevision) {
        b2AABB aabb;
        shape.ComputeAABB(&aabb, xf, 0);
        std::vector<b2Fixture*> found;
        PhysicsQueries::nearby(world, aabb, found);
        k.met.clear();
        for (b2Fixture* f : found) k.met.push_back({f});
        k.treeRevision = treeRevision;
    }
    for (Met& m : k.met) {
        // A fixture skipped here keeps its old result and pose, which are checked again once a
        // later call accepts it.
        if (!PhysicsQueries::accepts(m.fixture, mask, hitTriggers)) continue;
        const b2Transform& at = m.fixture->GetBody()->GetTransform();
        if (!m.known || std::memcmp(&m.xf, &at, sizeof at) != 0) {
            // The tree answers by fattened boxes; the shapes themselves decide.
            m.overlaps = b2TestOverlap(&shape, 0, m.fixture->GetShape(), 0, xf, at);
            m.xf = at;
            m.known = true;
        }
        if (!m.overlaps) continue;
        Collider2D* c = PhysicsQueries::colliderOf(m.fixture);
        // A collider can own several fixtures; it is listed once, where first met.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

}  // namespace eng
