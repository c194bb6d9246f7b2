#pragma once
// The 2D physics module: one Box2D world for the running scene, stepped in fixed steps of game
// time by the runtime (never while the time scale is 0). Add it before the scene is built:
//
//   runtime.add(std::make_unique<eng::PhysicsWorld>(runtime));
//   registerPhysicsComponents(runtime.registry());
//
// Each step, in order:
//   1. colliders and bodies enabled since the last step join the world;
//   2. changed Rigidbody2D fields and transforms that code moved go to their bodies (moved
//      bodies are woken), and shapes whose fields or facing changed are rebuilt;
//   3. Box2D steps;
//   4. positions (and rotations of free-rotating bodies) and velocities are read back;
//   5. the callbacks, to the components of both objects: onContactBegin for every solid pair
//      that began touching, onContactStay for every solid pair still touching (every step,
//      also for resting bodies), onContactEnd for every pair that stopped, and onTriggerEnter
//      once when a pair with a trigger in it begins to overlap.
//
// Box2D makes no contacts between two bodies that are not dynamic; this module adds them for
// kinematic bodies (against static and kinematic colliders, triggers included), with the same
// points and normals Box2D would give. Static colliders moved by code get no contacts with one
// another: give a collider that code moves a kinematic Rigidbody2D.
//
// What callbacks ask for while the callbacks run (deactivate, disable a collider or body)
// happens once they are all delivered; field changes (body type, velocity) and moves reach the
// body at the next step; a layer change refilters at once and takes effect at the next step.
// Outside the callbacks, deactivating or destroying an object ends its contacts at once: the
// other side gets onContactEnd right then, while both objects are still whole.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/Vec.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace eng {

class Runtime;
class GameObject;
class Collider2D;
class Rigidbody2D;
class ContactTracker;
class KeptOverlaps;
class LayerContactFilter;
struct PhysicsBody;

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(Runtime&, float dt) override;
    void layerChanged(GameObject& object) override;
    void objectDestroyed(GameObject& object) override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    /// The layers casts and overlaps test when the caller names none: every layer except one
    /// named "Ignore Raycast", unless the settings say otherwise.
    int defaultQueryMask() const { return defaultQueryMask_; }
    void setDefaultQueryMask(int mask) { defaultQueryMask_ = mask; }

    // --- Queries (see PhysicsQueries.h for the details); masks are bits of layer numbers ---
    RaycastHit2D rayCast(Vec2 origin, Vec2 direction, float length);
    RaycastHit2D rayCast(Vec2 origin, Vec2 direction, float length, int mask, bool hitTriggers = false);
    RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction);
    RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, int mask,
                         bool hitTriggers = false);
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle);
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle, int mask,
                                        bool hitTriggers = false);

    /// Bodies in the world (tests and measurements).
    std::size_t bodyCount() const { return bodies_.size(); }
    b2World& box2d() { return *world_; }
    ContactTracker& contacts() { return *tracker_; }

    // --- Called by the components ---
    void colliderEnabled(Collider2D& c);
    void colliderDisabled(Collider2D& c);
    void rigidbodyEnabled(Rigidbody2D& rb);
    void rigidbodyDisabled(Rigidbody2D& rb);
    /// A component is being freed: drop every reference to it, with no callbacks.
    void forget(Collider2D& c);
    void forget(Rigidbody2D& rb);

private:
    void joinPending();
    void attach(Collider2D& c);
    void detach(Collider2D& c, std::vector<ContactEvent>* ends);
    void attachRigidbody(Rigidbody2D& rb, std::vector<ContactEvent>& ends);
    void releaseRigidbody(Rigidbody2D& rb, std::vector<ContactEvent>* ends);
    PhysicsBody* bodyFor(GameObject& object, Rigidbody2D* rb);
    void destroyBody(PhysicsBody* rec);
    void applyDefinition(PhysicsBody& rec, bool force);
    void applyMass(PhysicsBody& rec);
    void pushToBodies();
    static bool asBuilt(const Collider2D& c, const PhysicsBody& rec);
    void rebuildShape(Collider2D& c, PhysicsBody& rec);
    void readBack();
    void dispatch(std::vector<ContactEvent>& events);
    void deliver(const ContactEvent& e);
    void applyDeferred(std::vector<ContactEvent>& ends);
    void dropPending(Collider2D* c, Rigidbody2D* rb);

    PhysicsSettings settings_;
    int defaultQueryMask_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::unique_ptr<ContactTracker> tracker_;
    // A box asked again meets what it met: the crawlers' ground probes were 6,300 instructions
    // a tick of "Play 9" with nobody playing, and keeping what they met saves about 3,600.
    std::unique_ptr<KeptOverlaps> overlaps_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in order of creation
    std::unordered_map<const GameObject*, PhysicsBody*> byObject_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Rigidbody2D*> pendingBodies_;
    struct Deferred {
        Collider2D* collider = nullptr;
        Rigidbody2D* rigidbody = nullptr;
    };
    std::vector<Deferred> deferred_;
    std::vector<ContactEvent> events_;
    // Every component that holds a pointer to this world, so none outlives it holding one.
    std::unordered_set<Collider2D*> colliders_;
    std::unordered_set<Rigidbody2D*> rigidbodies_;
    bool dispatching_ = false;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace eng
