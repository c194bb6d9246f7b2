#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/Affine2.h"
#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/KeptOverlaps.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

/// Smaller pieces would trip Box2D's own checks (and mean nothing at our scale).
constexpr float kMinPieceArea = 1e-6f;
/// Corners closer than this are welded by Box2D; a piece must not depend on that.
constexpr float kMinCornerGap = b2_linearSlop;

b2BodyType toBox2d(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool mirrored(const Mat3& r) { return r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0.0f; }

// The body's angle is that of the transform's up axis: a turn about y (facing) leaves it alone
// and mirrors the shapes instead.
float bodyAngleOf(const Transform& t) {
    const Mat3 r = t.rotation();
    const float a = std::atan2(-r.m[0][1], r.m[1][1]);
    return a == 0.0f ? 0.0f : a;  // no negative zero: a box at rest must keep angle 0 exactly
}

Vec3 lossyScale(const Transform& t) {
    Vec3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Maps the collider's object space into its body's space. Built from the local transforms
// below the body (no trigonometry in the common case), so an unchanged hierarchy gives the
// very same numbers every step and the shape is not rebuilt for nothing.
Affine2 colliderToBody(const Collider2D& c, const PhysicsBody& rec) {
    const Transform& bt = rec.object->transform();
    const Vec3 s = lossyScale(bt);
    Affine2 m{mirrored(bt.rotation()) ? -s.x : s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f};
    std::vector<const Transform*> chain;
    for (const Transform* t = &c.transform(); t && t != &bt; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Mat3 r = Mat3::fromEuler((*it)->localEulerAngles());
        const Vec3 ls = (*it)->localScale();
        const Vec3 lp = (*it)->localPosition();
        m = m * Affine2{r.m[0][0] * ls.x, r.m[1][0] * ls.x, r.m[0][1] * ls.y, r.m[1][1] * ls.y, lp.x, lp.y};
    }
    return m;
}

bool usablePiece(const std::vector<b2Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(pts[i], pts[j]) <= kMinCornerGap * kMinCornerGap) return false;
    float area2 = 0.0f;
    for (int i = 0; i < n; ++i) area2 += b2Cross(pts[i], pts[(i + 1) % n]);
    return std::fabs(area2) * 0.5f > kMinPieceArea;
}

Rigidbody2D* nearestRigidbody(const Collider2D& c) {
    for (GameObject* o = &c.gameObject(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

template <class F>
void eachActiveComponent(GameObject& o, F&& f) {
    // Handlers may add components; those wait for the next event.
    const size_t n = o.components().size();
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        // Most components on a body (its renderers, its collider) have no contact hooks.
        if (c->hearsContacts() && c->isActiveAndEnabled()) f(*c);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : settings_(settings), defaultQueryMask_(settings.defaultQueryMask) {
    world_ = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
    world_->SetAllowSleeping(settings.allowSleeping);
    filter_ = std::make_unique<LayerContactFilter>(runtime.layers());
    world_->SetContactFilter(filter_.get());
    tracker_ = std::make_unique<ContactTracker>();
    overlaps_ = std::make_unique<KeptOverlaps>();
    if (defaultQueryMask_ == PhysicsSettings::kAllLayers)
        if (auto ignored = runtime.layers().find("Ignore Raycast"))
            defaultQueryMask_ = static_cast<int>(~(1u << *ignored));
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->pieces_.clear();
        c->pending_ = false;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

// ---------------------------------------------------------------- the step

void PhysicsWorld::physicsStep(Runtime&, float dt) {
    joinPending();
    pushToBodies();
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    readBack();
    events_.clear();
    tracker_->collect(*world_, bodies_, *filter_, events_);
    dispatch(events_);
}

void PhysicsWorld::pushToBodies() {
    for (auto& recPtr : bodies_) {
        PhysicsBody& rec = *recPtr;
        // Nearly every body is as it was given, step after step: one comparison of its fields
        // says so (about 35 instructions a body, against 100 for taking them one by one).
        if (rec.rigidbody && !rec.rigidbody->applied_.describes(*rec.rigidbody)) applyDefinition(rec, false);
        const Transform& t = rec.object->transform();
        // Most bodies (the ground, resting things) did not move since the last step: their
        // world pose and its angle (a walk up the chain and an arc tangent) are not worked out.
        if (t.revision() != rec.pushedRevision) {
            rec.pushedRevision = t.revision();
            const Vec2 p = t.position().xy();
            const float angle = bodyAngleOf(t);
            if (!(p == rec.syncedPosition) || angle != rec.syncedAngle) {
                // Moved by code: a teleport, which does not wake the body by itself.
                rec.body->SetTransform(b2Vec2(p.x, p.y), angle);
                // A step moves only bodies that are not static, and the tracker sees those.
                if (rec.body->GetType() == b2_staticBody) tracker_->treeChanged();
                rec.body->SetAwake(true);
                rec.syncedPosition = p;
                rec.syncedAngle = angle;
                rec.bodyPosition = rec.body->GetPosition();
                rec.bodyAngle = rec.body->GetAngle();
            }
        }
        for (Collider2D* c : rec.colliders)
            if (!asBuilt(*c, rec)) rebuildShape(*c, rec);
    }
}

bool PhysicsWorld::asBuilt(const Collider2D& c, const PhysicsBody& rec) {
    // Nearly every collider is as it was built, step after step: its fields are checked in place
    // against the key its pieces were built from, and its map into body space is not looked at
    // while no transform on the way moved (writing the whole key out anew for every collider
    // before every step was most of pushing bodies: 138 instructions a collider, against 55).
    return c.gameObject().transform().revision() == c.mapRevision_ && &rec == c.mapBody_ &&
           c.builtMapBits_ && c.fieldsAsBuilt();
}

void PhysicsWorld::readBack() {
    for (auto& recPtr : bodies_) {
        PhysicsBody& rec = *recPtr;
        b2Body* b = rec.body;
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        const bool moved = p.x != rec.bodyPosition.x || p.y != rec.bodyPosition.y;
        const bool turned = angle != rec.bodyAngle;
        if (moved || turned) {
            Transform& t = rec.object->transform();
            if (moved) t.setPosition({p.x, p.y, t.position().z});
            if (turned && !(rec.rigidbody && rec.rigidbody->fixedRotation)) {
                Vec3 e = t.eulerAngles();
                e.z = (mirrored(t.rotation()) ? -angle : angle) * kDegreesPerRadianF;
                t.setEulerAngles(e);
            }
            rec.bodyPosition = p;
            rec.bodyAngle = angle;
            rec.syncedPosition = t.position().xy();
            rec.syncedAngle = bodyAngleOf(t);
        }
        if (Rigidbody2D* rb = rec.rigidbody) {
            const b2Vec2 v = b->GetLinearVelocity();
            rb->velocity = {v.x, v.y};
            rb->angularVelocity = b->GetAngularVelocity() * kDegreesPerRadianF;
            rb->applied_.velocity = rb->velocity;
            rb->applied_.angularVelocity = rb->angularVelocity;
        }
    }
}

void PhysicsWorld::applyDefinition(PhysicsBody& rec, bool force) {
    Rigidbody2D& rb = *rec.rigidbody;
    Rigidbody2D::Applied& a = rb.applied_;
    if (!force) {
        if (rb.isKinematic != a.isKinematic && rb.bodyType != BodyType2D::Static)
            rb.bodyType = rb.isKinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic;
        else if (rb.bodyType != a.bodyType)
            rb.isKinematic = rb.bodyType == BodyType2D::Kinematic;
    }
    b2Body* b = rec.body;
    bool wake = false;
    bool massChanged = force || rb.mass != a.mass;
    const b2BodyType type = toBox2d(rb.effectiveType());
    if (b->GetType() != type) {
        b->SetType(type);
        tracker_->treeChanged();
        wake = massChanged = true;
    }
    if (force || rb.fixedRotation != a.fixedRotation) {
        b->SetFixedRotation(rb.fixedRotation);
        wake = massChanged = true;
    }
    if (force || rb.gravityScale != a.gravityScale) {
        b->SetGravityScale(rb.gravityScale);
        wake = true;
    }
    if (force || rb.linearDamping != a.linearDamping) b->SetLinearDamping(rb.linearDamping);
    if (force || rb.angularDamping != a.angularDamping) b->SetAngularDamping(rb.angularDamping);
    if (force || !(rb.velocity == a.velocity)) {
        b->SetLinearVelocity(b2Vec2(rb.velocity.x, rb.velocity.y));
        wake = true;
    }
    if (force || rb.angularVelocity != a.angularVelocity) {
        b->SetAngularVelocity(rb.angularVelocity * kRadiansPerDegreeF);
        wake = true;
    }
    if (massChanged) applyMass(rec);
    if (wake) b->SetAwake(true);
    a = {rb.bodyType, rb.isKinematic, rb.velocity, rb.angularVelocity, rb.gravityScale,
         rb.fixedRotation, rb.mass, rb.linearDamping, rb.angularDamping};
}

void PhysicsWorld::applyMass(PhysicsBody& rec) {
    b2Body* b = rec.body;
    b->ResetMassData();
    if (!rec.rigidbody || !(rec.rigidbody->mass > 0.0f) || b->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b->GetMassData(&md);
    const float centred = md.I - md.mass * b2Dot(md.center, md.center);
    const float ratio = md.mass > 0.0f ? rec.rigidbody->mass / md.mass : 1.0f;
    md.mass = rec.rigidbody->mass;
    md.I = centred * ratio + md.mass * b2Dot(md.center, md.center);
    b->SetMassData(&md);
}

void PhysicsWorld::rebuildShape(Collider2D& c, PhysicsBody& rec) {
    const std::uint64_t revision = c.gameObject().transform().revision();
    c.keyScratch_.clear();
    c.keyScratch_.insert(c.keyScratch_.end(),
                         {c.isTrigger ? 1.0f : 0.0f, c.density, c.friction, c.bounciness});
    c.shapeKey(c.keyScratch_);
    // The map into body space depends on the transforms alone (the body's is up the collider's
    // chain): kept while the collider's revision and body stay, as they do for nearly all.
    if (revision != c.mapRevision_ || &rec != c.mapBody_) {
        c.mapToBody_ = colliderToBody(c, rec);
        c.mapRevision_ = revision;
        c.mapBody_ = &rec;
    }
    const Affine2& m = c.mapToBody_;
    c.keyScratch_.insert(c.keyScratch_.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
    // The same bits settle it at once (an element by element float comparison of every
    // collider's key was a sixth of the physics step).
    const bool sameBits = c.keyScratch_.size() == c.builtKey_.size() &&
                          std::memcmp(c.keyScratch_.data(), c.builtKey_.data(),
                                      c.keyScratch_.size() * sizeof(float)) == 0;
    if (sameBits || c.keyScratch_ == c.builtKey_) {
        c.builtMapBits_ = sameBits || std::memcmp(c.keyScratch_.data() + c.keyScratch_.size() - Collider2D::kMapKeySize,
                                                  c.builtKey_.data() + c.builtKey_.size() - Collider2D::kMapKeySize,
                                                  Collider2D::kMapKeySize * sizeof(float)) == 0;
        return;
    }
    c.builtKey_ = c.keyScratch_;
    c.builtMapBits_ = true;

    // Contacts of the old pieces stay known to the tracker by piece number, so they go on.
    for (auto& piece : c.pieces_) rec.body->DestroyFixture(piece->fixture);
    c.pieces_.clear();
    tracker_->treeChanged();
    std::vector<std::vector<Vec2>> outline;
    c.outline(outline);
    std::vector<b2Vec2> pts;
    for (const auto& poly : outline) {
        pts.clear();
        for (Vec2 v : poly) {
            const Vec2 w = m.apply(v);
            pts.emplace_back(w.x, w.y);
        }
        if (!usablePiece(pts)) {
            logLine(c.gameObject().path() + ": a collider piece is too small or flat to simulate");
            continue;
        }
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int32>(pts.size()));
        auto piece = std::make_unique<ColliderPiece>();
        piece->collider = &c;
        piece->index = static_cast<int>(c.pieces_.size());
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = c.density;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.isSensor = c.isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(piece.get());
        piece->fixture = rec.body->CreateFixture(&fd);
        c.pieces_.push_back(std::move(piece));
    }
    if (rec.rigidbody) applyMass(rec);
}

// ---------------------------------------------------------------- joining and leaving

void PhysicsWorld::colliderEnabled(Collider2D& c) {
    colliders_.insert(&c);
    if (c.pending_) return;
    c.pending_ = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::colliderDisabled(Collider2D& c) {
    dropPending(&c, nullptr);
    if (!c.body_) return;
    if (dispatching_) {
        deferred_.push_back({&c, nullptr});
        return;
    }
    std::vector<ContactEvent> ends;
    detach(c, &ends);
    dispatch(ends);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody2D& rb) {
    rigidbodies_.insert(&rb);
    if (std::find(pendingBodies_.begin(), pendingBodies_.end(), &rb) == pendingBodies_.end())
        pendingBodies_.push_back(&rb);
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody2D& rb) {
    dropPending(nullptr, &rb);
    if (!rb.body_) return;
    if (dispatching_) {
        deferred_.push_back({nullptr, &rb});
        return;
    }
    std::vector<ContactEvent> ends;
    releaseRigidbody(rb, &ends);
    dispatch(ends);
}

void PhysicsWorld::forget(Collider2D& c) {
    dropPending(&c, nullptr);
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                   [&](const Deferred& d) { return d.collider == &c; }),
                    deferred_.end());
    if (c.body_) detach(c, nullptr);
    colliders_.erase(&c);
    c.world_ = nullptr;
}

void PhysicsWorld::forget(Rigidbody2D& rb) {
    dropPending(nullptr, &rb);
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                   [&](const Deferred& d) { return d.rigidbody == &rb; }),
                    deferred_.end());
    if (rb.body_) releaseRigidbody(rb, nullptr);
    rigidbodies_.erase(&rb);
    rb.world_ = nullptr;
}

void PhysicsWorld::dropPending(Collider2D* c, Rigidbody2D* rb) {
    if (c && c->pending_) {
        c->pending_ = false;
        pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), c),
                                pendingColliders_.end());
    }
    if (rb)
        pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), rb),
                             pendingBodies_.end());
}

void PhysicsWorld::joinPending() {
    if (dispatching_ || (pendingBodies_.empty() && pendingColliders_.empty())) return;
    std::vector<ContactEvent> ends;
    // Bodies first, so that colliders find the body they belong to.
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (Rigidbody2D* rb : bodies) attachRigidbody(*rb, ends);
    auto colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (Collider2D* c : colliders) {
        c->pending_ = false;
        if (c->isActiveAndEnabled() && !c->body_) attach(*c);
    }
    dispatch(ends);
}

PhysicsBody* PhysicsWorld::bodyFor(GameObject& object, Rigidbody2D* rb) {
    if (auto it = byObject_.find(&object); it != byObject_.end()) return it->second;
    auto rec = std::make_unique<PhysicsBody>();
    rec->object = &object;
    const Transform& t = object.transform();
    b2BodyDef def;
    def.type = rb ? toBox2d(rb->effectiveType()) : b2_staticBody;
    const Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = bodyAngleOf(t);
    rec->body = world_->CreateBody(&def);
    rec->syncedPosition = p.xy();
    rec->syncedAngle = def.angle;
    rec->bodyPosition = rec->body->GetPosition();
    rec->bodyAngle = rec->body->GetAngle();
    PhysicsBody* raw = rec.get();
    bodies_.push_back(std::move(rec));
    byObject_[&object] = raw;
    if (rb) {
        raw->rigidbody = rb;
        rb->body_ = raw->body;
        applyDefinition(*raw, true);
    }
    return raw;
}

void PhysicsWorld::destroyBody(PhysicsBody* rec) {
    world_->DestroyBody(rec->body);
    tracker_->treeChanged();
    byObject_.erase(rec->object);
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(),
                               [rec](const std::unique_ptr<PhysicsBody>& b) { return b.get() == rec; }));
}

void PhysicsWorld::attach(Collider2D& c) {
    Rigidbody2D* rb = nearestRigidbody(c);
    PhysicsBody* rec = bodyFor(rb ? rb->gameObject() : c.gameObject(), rb);
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    rec->colliders.push_back(&c);
    c.body_ = rec;
    c.builtKey_.clear();
    rebuildShape(c, *rec);
}

void PhysicsWorld::detach(Collider2D& c, std::vector<ContactEvent>* ends) {
    PhysicsBody* rec = c.body_;
    if (!rec) return;
    std::vector<ContactEvent> unheard;
    tracker_->colliderGoing(c, ends ? *ends : unheard);
    for (auto& piece : c.pieces_) rec->body->DestroyFixture(piece->fixture);
    c.pieces_.clear();
    tracker_->treeChanged();
    c.builtKey_.clear();
    // The record may go, and a new one for this collider can be made at the same address: the
    // map kept for this one must not pass for the new one's.
    c.mapBody_ = nullptr;
    rec->colliders.erase(std::remove(rec->colliders.begin(), rec->colliders.end(), &c), rec->colliders.end());
    c.body_ = nullptr;
    if (!rec->rigidbody && rec->colliders.empty()) destroyBody(rec);
    else if (rec->rigidbody) applyMass(*rec);
}

void PhysicsWorld::attachRigidbody(Rigidbody2D& rb, std::vector<ContactEvent>& ends) {
    if (!rb.isActiveAndEnabled()) return;
    GameObject& o = rb.gameObject();
    PhysicsBody* rec = nullptr;
    if (auto it = byObject_.find(&o); it != byObject_.end()) {
        rec = it->second;
        if (rec->rigidbody) return;  // a second body on one object: the first one counts
        // Colliders got here first and made a static body; it becomes this body.
        rec->rigidbody = &rb;
        rb.body_ = rec->body;
        applyDefinition(*rec, true);
    } else {
        rec = bodyFor(o, &rb);
    }
    // Colliders below that sit on a body of their own now move with this one.
    std::vector<Collider2D*> below;
    o.getComponentsInChildren(below);
    for (Collider2D* c : below) {
        if (!c->body_ || c->body_ == rec || nearestRigidbody(*c) != &rb) continue;
        detach(*c, &ends);
        colliderEnabled(*c);
    }
}

void PhysicsWorld::releaseRigidbody(Rigidbody2D& rb, std::vector<ContactEvent>* ends) {
    auto it = byObject_.find(&rb.gameObject());
    if (it == byObject_.end() || it->second->rigidbody != &rb) {
        rb.body_ = nullptr;
        return;
    }
    PhysicsBody* rec = it->second;
    const std::vector<Collider2D*> colliders = rec->colliders;
    for (Collider2D* c : colliders) detach(*c, ends);
    rec->rigidbody = nullptr;
    rb.body_ = nullptr;
    destroyBody(rec);
    // Colliders still switched on come back as static ones (or on a body further up).
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled()) colliderEnabled(*c);
}

void PhysicsWorld::objectDestroyed(GameObject& object) {
    // Normally onDisable has taken everything out already; this catches what it could not.
    std::vector<ContactEvent> ends;
    for (const auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
            dropPending(c, nullptr);
            detach(*c, &ends);
        } else if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get())) {
            dropPending(nullptr, rb);
            releaseRigidbody(*rb, &ends);
        }
    }
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                   [&](const Deferred& d) {
                                       const Component* c = d.collider ? static_cast<Component*>(d.collider)
                                                                       : static_cast<Component*>(d.rigidbody);
                                       return &c->gameObject() == &object;
                                   }),
                    deferred_.end());
    dispatch(ends);
}

void PhysicsWorld::layerChanged(GameObject& object) {
    // Box2D asks the filter only when a pair first meets; refiltering makes it ask again at
    // the next step, which ends pairs the new layer does not collide with.
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
            for (auto& piece : c->pieces_) piece->fixture->Refilter();
}

// ---------------------------------------------------------------- callbacks

void PhysicsWorld::dispatch(std::vector<ContactEvent>& events) {
    // Each round delivers, then applies what the handlers asked for; the ends that causes are
    // the next round. Every round takes colliders out and none come in, so it stops.
    while (!events.empty()) {
        std::vector<ContactEvent> batch;
        batch.swap(events);
        dispatching_ = true;
        for (const ContactEvent& e : batch) deliver(e);
        dispatching_ = false;
        applyDeferred(events);
    }
}

void PhysicsWorld::applyDeferred(std::vector<ContactEvent>& ends) {
    auto work = std::move(deferred_);
    deferred_.clear();
    for (const Deferred& d : work) {
        if (d.collider && d.collider->body_ && !d.collider->isActiveAndEnabled()) detach(*d.collider, &ends);
        if (d.rigidbody && d.rigidbody->body_ && !d.rigidbody->isActiveAndEnabled())
            releaseRigidbody(*d.rigidbody, &ends);
    }
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    auto side = [&](Collider2D* self, Collider2D* other, bool isA) {
        if (self == e.silent) return;
        Rigidbody2D* selfRb = self->attachedRigidbody();
        Rigidbody2D* otherRb = other->attachedRigidbody();
        Collision2D col;
        col.gameObject = &other->gameObject();
        col.collider = other;
        col.rigidbody = otherRb;
        col.ownCollider = self;
        col.contactCount = e.pointCount;
        col.enabled = e.enabled;
        const Vec2 normal = isA ? -e.normal : e.normal;  // Box2D's normal points from a to b
        for (int i = 0; i < e.pointCount && i < Collision2D::kMaxPoints; ++i)
            col.contacts[static_cast<size_t>(i)] = {e.points[i], normal, e.separations[i]};
        col.relativeVelocity = (selfRb ? selfRb->velocity : Vec2{}) - (otherRb ? otherRb->velocity : Vec2{});
        auto call = [&](Component& comp) {
            switch (e.kind) {
                case ContactEvent::Kind::Begin: comp.onContactBegin(col); break;
                case ContactEvent::Kind::Stay: comp.onContactStay(col); break;
                case ContactEvent::Kind::End: comp.onContactEnd(col); break;
                case ContactEvent::Kind::TriggerEnter: comp.onTriggerEnter(*other); break;
            }
        };
        GameObject& own = self->gameObject();
        eachActiveComponent(own, call);
        if (selfRb && &selfRb->gameObject() != &own) eachActiveComponent(selfRb->gameObject(), call);
    };
    side(e.a, e.b, true);
    side(e.b, e.a, false);
}

// ---------------------------------------------------------------- queries

RaycastHit2D PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float length) {
    return rayCast(origin, direction, length, defaultQueryMask_);
}

RaycastHit2D PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float length, int mask, bool hitTriggers) {
    joinPending();
    return PhysicsQueries(*world_).rayCast(origin, direction, length, mask, hitTriggers);
}

RaycastHit2D PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction) {
    return boxCast(origin, size, angle, direction, defaultQueryMask_);
}

RaycastHit2D PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, int mask,
                                   bool hitTriggers) {
    joinPending();
    return PhysicsQueries(*world_).boxCast(origin, size, angle, direction, mask, hitTriggers);
}

std::vector<Collider2D*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angle) {
    return overlapBox(center, size, angle, defaultQueryMask_);
}

std::vector<Collider2D*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angle, int mask,
                                                  bool hitTriggers) {
    joinPending();
    return overlaps_->overlapBox(*world_, tracker_->treeRevision(), center, size, angle, mask, hitTriggers);
}

}  // namespace eng
