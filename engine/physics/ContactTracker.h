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

#include "engine/physics/ContactEvent.h"

class b2World;
class b2Fixture;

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
    void observe(const b2Fixture* fa, const b2Fixture* fb, ContactEvent e, bool sensor);
    void kinematicPairs(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                        const b2World& world, const LayerContactFilter& filter);
    void compact();

    std::vector<Pair> pairs_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::uint64_t step_ = 0;
    std::vector<ContactEvent> begins_, stays_, triggers_;
    std::vector<b2Fixture*> near_;
};

}  // namespace eng
