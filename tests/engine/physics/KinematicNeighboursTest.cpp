// The fixtures a kinematic body is tested against, found by walking the broadphase tree in place:
// the same fixtures in the same order as the world's own query, on a busy world whose tree is
// rebuilt and rebalanced step after step by falling, created and destroyed bodies. The order
// matters: it is the order contacts begin in, and so the order the game hears of them.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

namespace physics_test {
namespace {

// What the contact tracker did before: the world's query with a virtual callback.
class WorldQuery : public b2QueryCallback {
public:
    WorldQuery(const b2Body* self, std::vector<b2Fixture*>& out) : self_(self), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody() != self_ && f->GetBody()->GetType() != b2_dynamicBody) out_.push_back(f);
        return true;
    }

private:
    const b2Body* self_;
    std::vector<b2Fixture*>& out_;
};

b2Body* box(b2World& world, b2BodyType type, b2Vec2 at, b2Vec2 half, bool sensor = false) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.isSensor = sensor;
    body->CreateFixture(&fd);
    return body;
}

TEST(KinematicNeighboursTest, SameFixturesInSameOrderAsTheWorldQueryOnABusyWorld) {
    b2World world({0.0f, -10.0f});
    // A floor of tiles, a few ledges and triggers above it.
    for (int i = 0; i < 60; ++i) box(world, b2_staticBody, {i * 1.0f, 0.0f}, {0.5f, 0.5f});
    for (int i = 0; i < 12; ++i) box(world, b2_staticBody, {i * 5.0f + 2.0f, 3.0f}, {1.0f, 0.25f});
    for (int i = 0; i < 8; ++i) box(world, b2_staticBody, {i * 7.0f + 1.0f, 1.5f}, {0.5f, 0.5f}, true);
    // Walkers sliding along the floor and the ledges, two of them crossing each other, one of
    // them carrying a trigger of its own.
    std::vector<b2Body*> walkers;
    for (int i = 0; i < 6; ++i) {
        b2Body* w = box(world, b2_kinematicBody, {i * 9.0f + 1.0f, 1.0f + (i % 2) * 2.6f}, {0.45f, 0.5f});
        w->SetLinearVelocity({(i % 2 ? -3.0f : 2.5f), 0.0f});
        walkers.push_back(w);
    }
    b2PolygonShape reach;
    reach.SetAsBox(1.5f, 0.3f, {0.0f, 0.6f}, 0.0f);
    b2FixtureDef reachDef;
    reachDef.shape = &reach;
    reachDef.isSensor = true;
    walkers[0]->CreateFixture(&reachDef);
    // Falling crates keep moving their proxies, so the tree is rebalanced under the walkers.
    std::vector<b2Body*> crates;
    for (int i = 0; i < 40; ++i)
        crates.push_back(box(world, b2_dynamicBody, {i * 1.4f + 0.3f, 6.0f + (i % 5)}, {0.3f, 0.3f}));

    std::vector<b2Fixture*> expected, found;
    int compared = 0, longest = 0;
    for (int step = 0; step < 600; ++step) {
        world.Step(1.0f / 50.0f, 8, 3);
        if (step % 50 == 25) {  // turn the walkers round
            for (b2Body* w : walkers) w->SetLinearVelocity(-w->GetLinearVelocity());
        }
        if (step % 7 == 3 && !crates.empty()) {  // a crate goes, another comes
            world.DestroyBody(crates[step % crates.size()]);
            crates[step % crates.size()] =
                box(world, b2_dynamicBody, {(step % 55) * 1.0f + 0.2f, 8.0f}, {0.3f, 0.3f});
        }
        for (b2Body* w : walkers) {
            for (b2Fixture* f = w->GetFixtureList(); f; f = f->GetNext()) {
                expected.clear();
                WorldQuery old(w, expected);
                world.QueryAABB(&old, f->GetAABB(0));
                eng::ContactTracker::nearbyFixtures(world, *f, found);
                ASSERT_EQ(found, expected) << "step " << step;
                ++compared;
                longest = std::max(longest, static_cast<int>(found.size()));
            }
        }
    }
    // The fixture is busy enough to mean something: walkers see several neighbours at once.
    EXPECT_GE(longest, 4);
    EXPECT_EQ(compared, 600 * 7);
}

}  // namespace
}  // namespace physics_test
