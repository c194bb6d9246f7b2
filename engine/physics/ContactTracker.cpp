#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {
namespace {

const ColliderPiece* pieceOf(const b2Fixture* f) {
    return reinterpret_cast<const ColliderPiece*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

std::uint32_t idOf(const ColliderPiece& p, std::uint32_t serial) {
    constexpr std::uint32_t kPieceBits = 8;
    return (serial << kPieceBits) | (static_cast<std::uint32_t>(p.index) & ((1u << kPieceBits) - 1u));
}

void copyManifold(const b2WorldManifold& wm, int count, ContactEvent& e) {
    e.pointCount = count;
    e.normal = {wm.normal.x, wm.normal.y};
    for (int i = 0; i < count && i < 2; ++i) {
        e.points[i] = {wm.points[i].x, wm.points[i].y};
        e.separations[i] = wm.separations[i];
    }
}

template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A fixture's broadphase proxy. Box2D hands out the proxy's box, its first member, and not the
// proxy itself, whose id is what the tree knows it by.
const b2FixtureProxy& proxyOf(const b2Fixture& f, int child) {
    static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
    return *reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(child));
}

// Walks Box2D's own broadphase tree for the static and kinematic fixtures whose boxes overlap a
// kinematic one's. The tree's inline query, with a callback it can inline, visits the same nodes
// in the same order as b2World::QueryAABB without a virtual call and a proxy lookup through the
// library for every leaf (about a third of the kinematic pairs' cost in "Play 9").
class NearbyFixtures {
public:
    NearbyFixtures(const b2BroadPhase& tree, const b2Body* self, std::vector<b2Fixture*>& out)
        : tree_(tree), self_(self), out_(out) {}
    bool QueryCallback(int proxyId) {
        b2Fixture* f = static_cast<b2FixtureProxy*>(tree_.GetUserData(proxyId))->fixture;
        if (f->GetBody() != self_ && f->GetBody()->GetType() != b2_dynamicBody) out_.push_back(f);
        return true;
    }

private:
    const b2BroadPhase& tree_;
    const b2Body* self_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace

void ContactTracker::nearbyFixtures(const b2World& world, const b2Fixture& f,
                                    std::vector<b2Fixture*>& out) {
    out.clear();
    const b2BroadPhase& tree = world.GetContactManager().m_broadPhase;
    NearbyFixtures query(tree, f.GetBody(), out);
    tree.Query(&query, f.GetAABB(0));
}

void ContactTracker::observe(const b2Fixture* fa, const b2Fixture* fb, ContactEvent e, bool sensor) {
    const ColliderPiece* pa = pieceOf(fa);
    const ColliderPiece* pb = pieceOf(fb);
    if (!pa || !pb || !pa->collider || !pb->collider) return;
    e.a = pa->collider;
    e.b = pb->collider;
    std::uint64_t ia = idOf(*pa, pa->collider->serial_);
    std::uint64_t ib = idOf(*pb, pb->collider->serial_);
    std::uint64_t key = ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
    auto it = index_.find(key);
    if (it == index_.end()) {
        index_[key] = pairs_.size();
        pairs_.push_back({key, e.a, e.b, sensor, step_, false});
        e.kind = sensor ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::Begin;
        (sensor ? triggers_ : begins_).push_back(e);
        return;
    }
    Pair& p = pairs_[it->second];
    if (p.seen == step_) return;  // a pair seen twice in one step (two kinematic bodies)
    p.seen = step_;
    if (p.sensor != sensor) {
        // A collider became or stopped being a trigger: the old kind of contact is over.
        if (!p.sensor) {
            ContactEvent end;
            end.kind = ContactEvent::Kind::End;
            end.a = p.a;
            end.b = p.b;
            stays_.push_back(end);
        }
        p.sensor = sensor;
        e.kind = sensor ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::Begin;
        (sensor ? triggers_ : begins_).push_back(e);
        return;
    }
    if (!sensor) {
        e.kind = ContactEvent::Kind::Stay;
        stays_.push_back(e);
    }
}

void ContactTracker::watchTree(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                               const b2World& world) {
    // A step moves the proxies of bodies that are not static; one that leaves its box in the
    // tree is taken out and put back with a new box, which is how the move shows here.
    const b2BroadPhase& tree = world.GetContactManager().m_broadPhase;
    if (rewatch_) {
        watched_.clear();
        for (const auto& rec : bodies) {
            const b2Body* body = rec->body;
            if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    const b2FixtureProxy& p = proxyOf(*f, i);
                    watched_.push_back({&p, tree.GetFatAABB(p.proxyId)});
                }
        }
        rewatch_ = false;
        return;
    }
    bool moved = false;
    for (Watched& w : watched_) {
        const b2AABB& now = tree.GetFatAABB(w.proxy->proxyId);
        if (sameBits(now, w.box)) continue;
        w.box = now;
        moved = true;
    }
    if (moved) ++treeRevision_;
}

void ContactTracker::kinematicPairs(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                                    const b2World& world, const LayerContactFilter& filter) {
    // Box2D makes no contacts between two bodies that are not dynamic; a kinematic walker
    // still has to notice walls and triggers, so its pairs are evaluated here with the same
    // manifold code Box2D uses for its own contacts. Most walkers stand or rest against the
    // same ground step after step: while the tree and a fixture's box stay, its neighbours are
    // the ones it had (the tree walk was two thirds of this in "Play 9"), and a pair whose two
    // poses stay is what it was (the manifold was the rest).
    std::size_t slot = 0;
    for (const auto& rec : bodies) {
        const b2Body* body = rec->body;
        if (!body || body->GetType() != b2_kinematicBody) continue;
        const b2Transform& xfA = body->GetTransform();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (slot == neighbours_.size()) neighbours_.emplace_back();
            Neighbours& n = neighbours_[slot++];
            if (n.self != f || n.treeRevision != treeRevision_ || !sameBits(n.box, f->GetAABB(0))) {
                nearbyFixtures(world, *f, near_);
                n.self = f;
                n.treeRevision = treeRevision_;
                n.box = f->GetAABB(0);
                n.near.clear();
                for (b2Fixture* g : near_) {
                    n.near.emplace_back();
                    n.near.back().fixture = g;
                }
            }
            const bool samePose = sameBits(n.xf, xfA);
            n.xf = xfA;
            for (Neighbour& g : n.near) {
                if (!filter.shouldCollide(f, g.fixture)) continue;
                const b2Transform& xfB = g.fixture->GetBody()->GetTransform();
                const bool sensor = f->IsSensor() || g.fixture->IsSensor();
                if (!g.known || !samePose || !sameBits(g.xf, xfB)) {
                    g.known = true;
                    g.xf = xfB;
                    g.e = ContactEvent{};
                    if (sensor) {
                        g.touching = b2TestOverlap(f->GetShape(), 0, g.fixture->GetShape(), 0, xfA, xfB);
                    } else {
                        b2Manifold m;
                        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(f->GetShape()), xfA,
                                          static_cast<const b2PolygonShape*>(g.fixture->GetShape()), xfB);
                        g.touching = m.pointCount > 0;
                        if (g.touching) {
                            b2WorldManifold wm;
                            wm.Initialize(&m, xfA, f->GetShape()->m_radius, xfB, g.fixture->GetShape()->m_radius);
                            copyManifold(wm, m.pointCount, g.e);
                        }
                    }
                }
                if (g.touching) observe(f, g.fixture, g.e, sensor);
            }
        }
    }
    neighbours_.resize(slot);
}

void ContactTracker::collect(b2World& world, const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                             const LayerContactFilter& filter, std::vector<ContactEvent>& out) {
    ++step_;
    begins_.clear();
    stays_.clear();
    triggers_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        const bool sensor = fa->IsSensor() || fb->IsSensor();
        ContactEvent e;
        if (!sensor) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            copyManifold(wm, c->GetManifold()->pointCount, e);
            e.enabled = c->IsEnabled();
        }
        observe(fa, fb, e, sensor);
    }
    watchTree(bodies, world);
    kinematicPairs(bodies, world, filter);

    std::vector<ContactEvent> ends;
    bool anyGone = false;
    for (Pair& p : pairs_) {
        if (p.seen == step_) continue;
        p.gone = true;
        anyGone = true;
        if (p.sensor) continue;
        ContactEvent e;
        e.kind = ContactEvent::Kind::End;
        e.a = p.a;
        e.b = p.b;
        ends.push_back(e);
    }
    if (anyGone) compact();
    out.insert(out.end(), begins_.begin(), begins_.end());
    out.insert(out.end(), stays_.begin(), stays_.end());
    out.insert(out.end(), ends.begin(), ends.end());
    out.insert(out.end(), triggers_.begin(), triggers_.end());
}

void ContactTracker::colliderGoing(const Collider2D& c, std::vector<ContactEvent>& out) {
    bool any = false;
    for (Pair& p : pairs_) {
        if (p.a != &c && p.b != &c) continue;
        p.gone = true;
        any = true;
        if (p.sensor) continue;
        ContactEvent e;
        e.kind = ContactEvent::Kind::End;
        e.a = p.a;
        e.b = p.b;
        e.silent = &c;
        out.push_back(e);
    }
    if (any) compact();
}

void ContactTracker::compact() {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.gone; }),
                 pairs_.end());
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_[pairs_[i].key] = i;
}

}  // namespace eng
