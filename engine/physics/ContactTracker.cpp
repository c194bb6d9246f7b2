#include "engine/physics/ContactTracker.h"

#include <algorithm>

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

void ContactTracker::kinematicPairs(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                                    const b2World& world, const LayerContactFilter& filter) {
    // Box2D makes no contacts between two bodies that are not dynamic; a kinematic walker
    // still has to notice walls and triggers, so its pairs are evaluated here with the same
    // manifold code Box2D uses for its own contacts.
    std::vector<b2Fixture*>& near = near_;  // kept from step to step: no allocation a step
    for (const auto& rec : bodies) {
        const b2Body* body = rec->body;
        if (!body || body->GetType() != b2_kinematicBody) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            nearbyFixtures(world, *f, near);
            for (b2Fixture* g : near) {
                if (!filter.shouldCollide(f, g)) continue;
                const b2Transform& xfA = body->GetTransform();
                const b2Transform& xfB = g->GetBody()->GetTransform();
                const bool sensor = f->IsSensor() || g->IsSensor();
                ContactEvent e;
                if (sensor) {
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xfA, xfB)) continue;
                } else {
                    b2Manifold m;
                    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(f->GetShape()), xfA,
                                      static_cast<const b2PolygonShape*>(g->GetShape()), xfB);
                    if (m.pointCount == 0) continue;
                    b2WorldManifold wm;
                    wm.Initialize(&m, xfA, f->GetShape()->m_radius, xfB, g->GetShape()->m_radius);
                    copyManifold(wm, m.pointCount, e);
                }
                observe(f, g, e, sensor);
            }
        }
    }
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
