#include "engine/physics/PhysicsQueries.h"

#include <cmath>
#include <cstdint>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

/// Two edges this close to the hit point are both candidates for the face that was hit.
constexpr float kEdgeTie = 1e-6f;

// Every fixture whose broadphase box meets a box, from Box2D's tree walked in place: the same
// fixtures in the same order as b2World::QueryAABB, without its virtual call and proxy lookup
// through the library for every leaf (about 90 of a query's 1,600 instructions in "Play 9").
class Nearby {
public:
    Nearby(const b2BroadPhase& tree, std::vector<b2Fixture*>& out) : tree_(tree), out_(out) {}
    bool QueryCallback(int proxyId) {
        out_.push_back(static_cast<b2FixtureProxy*>(tree_.GetUserData(proxyId))->fixture);
        return true;
    }

private:
    const b2BroadPhase& tree_;
    std::vector<b2Fixture*>& out_;
};

class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(int mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!PhysicsQueries::accepts(f, mask_, hitTriggers_)) return -1.0f;  // skip it, keep the ray as it is
        // Fixtures arrive in no particular order; clipping the ray keeps the nearest.
        if (fraction < best) {
            best = fraction;
            fixture = f;
            hitPoint = point;
            hitNormal = normal;
        }
        return fraction;
    }
    float best = 2.0f;
    b2Fixture* fixture = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};

private:
    int mask_;
    bool hitTriggers_;
};

bool worldExtent(const b2World& world, b2AABB& out) {
    bool any = false;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (!any) out = f->GetAABB(0);
            else out.Combine(f->GetAABB(0));
            any = true;
        }
    }
    return any;
}

float segmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float t = b2Dot(p - a, ab) / b2Dot(ab, ab);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return b2Distance(p, a + t * ab);
}

// Puts the witness point on the face of the hit polygon it belongs to, so that a hit on a face
// along an axis carries that face's coordinate exactly (the same value bounds() reports).
void onHitFace(const b2Fixture* f, b2Vec2 onTarget, b2Vec2 onBox, RaycastHit2D& hit) {
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    const b2Transform& xf = f->GetBody()->GetTransform();
    b2Vec2 toBox = onBox - onTarget;
    if (toBox.LengthSquared() > 0.0f) toBox.Normalize();
    int best = 0;
    float bestDist = 0.0f;
    float bestAlign = -2.0f;
    for (int i = 0; i < poly->m_count; ++i) {
        b2Vec2 v1 = b2Mul(xf, poly->m_vertices[i]);
        b2Vec2 v2 = b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]);
        float d = segmentDistance(onTarget, v1, v2);
        float align = b2Dot(b2Mul(xf.q, poly->m_normals[i]), toBox);
        bool nearer = i == 0 || d < bestDist - kEdgeTie;
        bool tie = i > 0 && std::fabs(d - bestDist) <= kEdgeTie && align > bestAlign;
        if (nearer || tie) {
            best = i;
            bestDist = d;
            bestAlign = align;
        }
    }
    b2Vec2 v1 = b2Mul(xf, poly->m_vertices[best]);
    b2Vec2 v2 = b2Mul(xf, poly->m_vertices[(best + 1) % poly->m_count]);
    b2Vec2 n = b2Mul(xf.q, poly->m_normals[best]);
    b2Vec2 p = onTarget;
    if (v1.y == v2.y) p.y = v1.y;
    if (v1.x == v2.x) p.x = v1.x;
    hit.point = {p.x, p.y};
    hit.normal = {n.x, n.y};
}

}  // namespace

Collider2D* PhysicsQueries::colliderOf(const b2Fixture* f) {
    auto* p = reinterpret_cast<const ColliderPiece*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    return p ? p->collider : nullptr;
}

bool PhysicsQueries::accepts(const b2Fixture* f, int mask, bool hitTriggers) {
    Collider2D* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return ((static_cast<std::uint32_t>(mask) >> c->gameObject().layer()) & 1u) != 0;
}

void PhysicsQueries::nearby(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& out) {
    out.clear();
    const b2BroadPhase& tree = world.GetContactManager().m_broadPhase;
    Nearby query(tree, out);
    tree.Query(&query, box);
}

RaycastHit2D PhysicsQueries::rayCast(Vec2 origin, Vec2 direction, float length, int mask,
                                     bool hitTriggers) const {
    RaycastHit2D hit;
    const float dirLength = direction.length();
    if (!(length > 0.0f) || !(dirLength > 0.0f) || !std::isfinite(length) || !std::isfinite(dirLength))
        return hit;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + direction.x / dirLength * length, origin.y + direction.y / dirLength * length);
    if ((p2 - p1).LengthSquared() <= 0.0f) return hit;  // Box2D asserts on a ray of no length
    ClosestRay cb(mask, hitTriggers);
    world_.RayCast(&cb, p1, p2);
    if (!cb.fixture) return hit;
    hit.collider = colliderOf(cb.fixture);
    hit.point = {cb.hitPoint.x, cb.hitPoint.y};
    hit.normal = {cb.hitNormal.x, cb.hitNormal.y};
    hit.fraction = cb.best;
    hit.distance = cb.best * length;
    return hit;
}

RaycastHit2D PhysicsQueries::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, int mask,
                                     bool hitTriggers) const {
    RaycastHit2D hit;
    const float dirLength = direction.length();
    if (!(size.x > 0.0f && size.y > 0.0f) || !(dirLength > 0.0f) || !std::isfinite(dirLength)) return hit;
    b2AABB extent;
    if (!worldExtent(world_, extent)) return hit;
    const b2Vec2 dir(direction.x / dirLength, direction.y / dirLength);

    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    const b2Transform start(b2Vec2(origin.x, origin.y), b2Rot(angle * kRadiansPerDegreeF));
    b2AABB startBox;
    box.ComputeAABB(&startBox, start, 0);
    // "No distance limit": far enough that the box has left everything in the world.
    const float reach = (extent.upperBound - extent.lowerBound).Length() +
                        (startBox.GetCenter() - extent.GetCenter()).Length() +
                        (startBox.upperBound - startBox.lowerBound).Length() + 1.0f;
    const b2Vec2 translation = reach * dir;
    b2AABB endBox;
    box.ComputeAABB(&endBox, b2Transform(start.p + translation, start.q), 0);
    b2AABB swept;
    swept.Combine(startBox, endBox);
    swept.lowerBound = b2Max(swept.lowerBound, extent.lowerBound);
    swept.upperBound = b2Min(swept.upperBound, extent.upperBound);
    if (swept.lowerBound.x > swept.upperBound.x || swept.lowerBound.y > swept.upperBound.y) return hit;

    std::vector<b2Fixture*> found;
    nearby(world_, swept, found);
    float bestLambda = 1.0f;
    const b2Fixture* best = nullptr;
    for (const b2Fixture* f : found) {
        if (!accepts(f, mask, hitTriggers)) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&box, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB = start;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in) && out.lambda < bestLambda) {
            bestLambda = out.lambda;
            best = f;
        }
    }
    if (!best) return hit;
    hit.collider = colliderOf(best);
    hit.fraction = bestLambda;
    hit.distance = bestLambda * reach;

    // Where the box came to rest, the closest points of the two outlines give the hit point.
    b2DistanceInput di;
    di.proxyA.Set(best->GetShape(), 0);
    di.proxyB.Set(&box, 0);
    di.transformA = best->GetBody()->GetTransform();
    di.transformB = b2Transform(start.p + hit.distance * dir, start.q);
    di.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput dout;
    b2Distance(&dout, &cache, &di);
    onHitFace(best, dout.pointA, dout.pointB, hit);
    return hit;
}

std::vector<Collider2D*> PhysicsQueries::overlapBox(Vec2 center, Vec2 size, float angle, int mask,
                                                    bool hitTriggers) const {
    std::vector<Collider2D*> out;
    if (!(size.x > 0.0f && size.y > 0.0f)) return out;
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angle * kRadiansPerDegreeF));
    b2AABB aabb;
    box.ComputeAABB(&aabb, xf, 0);
    std::vector<b2Fixture*> found;
    nearby(world_, aabb, found);
    for (const b2Fixture* f : found) {
        if (!accepts(f, mask, hitTriggers)) continue;
        // The tree answers by fattened boxes; the shapes themselves decide.
        if (!b2TestOverlap(&box, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
        Collider2D* c = colliderOf(f);
        bool seen = false;
        for (Collider2D* o : out) seen = seen || o == c;
        if (!seen) out.push_back(c);
    }
    return out;
}

}  // namespace eng
