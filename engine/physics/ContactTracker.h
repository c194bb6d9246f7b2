#pragma once
// Which collider pairs touch, step after step. After each step it compares the touching pairs
// (Box2D's contacts plus the kinematic pairs Box2D leaves out) with those of the step before and
// turns the difference into events: a pair seen for the first time begins (or enters, for a
// trigger), a pair seen again lasts, a pair no longer seen ends. Working from the state after
// the step, not from Box2D's callbacks, gives each pair at most one event a step.
//
// Pairs are known by the colliders' serial numbers and piece indices, so a collider whose shape
// is rebuilt (a turn mirrors an offset box) keeps its contacts instead of ending and beginning
// them again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "engine/physics/ContactEvent.h"

class b2World;
class b2Fixture;
struct b2FixtureProxy;

namespace eng {

class Collider2D;
class LayerContactFilter;
struct PhysicsBody;

class ContactTracker {
public:
    /// Appends this step's events: every begin, then every stay, then every end, then every
    /// trigger entry, each group in the world's contact order.
    void collect(b2World& world, const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                 const LayerContactFilter& filter, std::vector<ContactEvent>& out);
    /// Forgets every pair of a collider that leaves the world; each solid one ends for the other
    /// side (the leaving side is silent).
    void colliderGoing(const Collider2D& c, std::vector<ContactEvent>& out);
    std::size_t pairCount() const { return pairs_.size(); }
    /// Box2D's broadphase tree may have been reshaped between steps (a fixture made or destroyed,
    /// a body's type changed, a static body moved): the neighbours kept for kinematic fixtures
    /// are looked for anew at the next collect. What a step itself moves is seen without this.
    /// Counts the tree's changes as far as they are known: between steps, the tree's shape.
    std::uint64_t treeRevision() const { return treeRevision_; }
    void treeChanged() {
        ++treeRevision_;
        rewatch_ = true;
    }
    /// Replaces `out` with the static and kinematic fixtures (other than `f`'s own body's) whose
    /// broadphase boxes overlap `f`'s, in the order b2World::QueryAABB reports them.
    static void nearbyFixtures(const b2World& world, const b2Fixture& f, std::vector<b2Fixture*>& out);

private:
    struct Pair {
        std::uint64_t key = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool sensor = false;
        std::uint64_t seen = 0;
        bool gone = false;
    };
    /// A static or kinematic fixture near a kinematic one, with what the pair was found to be
    /// at the poses of the last look.
    struct Neighbour {
        b2Fixture* fixture = nullptr;
        b2Transform xf{b2Vec2_zero, b2Rot(0.0f)};  // the neighbour's body pose then
        bool known = false;     // worked out yet (not while the layers keep the pair apart)
        bool touching = false;
        ContactEvent e;         // the manifold, for a solid pair
    };
    /// The neighbours of one kinematic fixture, in the tree's order.
    struct Neighbours {
        const b2Fixture* self = nullptr;
        b2AABB box{};                  // the fixture's box they were looked for with
        b2Transform xf{b2Vec2_zero, b2Rot(0.0f)};  // its body's pose at the last look
        std::uint64_t treeRevision = 0;
        std::vector<Neighbour> near;
    };
    /// A proxy that a step may move in the tree, with its box there as last seen.
    struct Watched {
        const b2FixtureProxy* proxy = nullptr;
        b2AABB box{};
    };
    void observe(const b2Fixture* fa, const b2Fixture* fb, ContactEvent e, bool sensor);
    void watchTree(const std::vector<std::unique_ptr<PhysicsBody>>& bodies, const b2World& world);
    void kinematicPairs(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                        const b2World& world, const LayerContactFilter& filter);
    void compact();

    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::uint64_t step_ = 0;
    std::vector<ContactEvent> begins_, stays_, triggers_;
    std::vector<b2Fixture*> near_;
    // The tree's shape decides which fixtures a box query finds and in what order; it changes
    // only when a proxy is made, destroyed or moved out of its box in the tree. The revision
    // counts such changes, told (treeChanged) or seen (watchTree); while it stays, a kinematic
    // fixture whose box stayed has the neighbours it had.
    std::uint64_t treeRevision_ = 1;
    bool rewatch_ = true;
    std::vector<Watched> watched_;
    std::vector<Neighbours> neighbours_;  // in the order kinematicPairs visits the fixtures
};

}  // namespace eng
