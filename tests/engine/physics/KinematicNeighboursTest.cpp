// The fixtures a kinematic body is tested against, found by walking the broadphase tree in place:
// the same fixtures in the same order as the world's own query, on a busy world whose tree is
// rebuilt and rebalanced step after step by falling, created and destroyed bodies. The order
// matters: it is the order contacts begin in, and so the order the game hears of them.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "PhysicsScene.h"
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

// One busy level in a world of its own: ground, ledges and coins, kinematic walkers moved by
// code and by velocity (some standing still for a while, as most do), crates that fall and
// bounce, and things changed on the way (a crate destroyed and one made, a walker turned dynamic
// and back, a ledge moved by code, a walker's box grown, a layer changed). Every contact and
// trigger callback lands in one log, in order, with its points and normals to the bit.
class BusyLevel {
public:
    BusyLevel() : rt(test::makeRuntime(TR_TEST_DATA "/physics")) {
        world = rt->add(std::make_unique<eng::PhysicsWorld>(*rt));
        eng::registerPhysicsComponents(rt->registry());
        rt->registry().add<ContactProbe>("ContactProbe");
        for (int i = 0; i < 4; ++i) solid("ground" + std::to_string(i), {i * 10.0f + 5.0f, -0.5f}, {10.0f, 1.0f});
        for (int i = 0; i < 5; ++i) solid("ledge" + std::to_string(i), {i * 8.0f + 3.0f, 2.5f}, {3.0f, 0.5f});
        solid("wall", {39.5f, 2.0f}, {1.0f, 4.0f});
        for (int i = 0; i < 6; ++i) solid("coin" + std::to_string(i), {i * 6.0f + 2.0f, 1.0f}, {0.5f, 0.5f})
                                        ->getComponent<eng::BoxCollider2D>()->isTrigger = true;
        // On the ground: one moved by code through a coin, one by velocity, one standing (for a
        // while dynamic), one standing in a coin, one against the wall.
        for (float x : {1.0f, 8.0f, 15.0f, 20.0f, 38.6f})
            walkers.push_back(body("walker" + std::to_string(walkers.size()), {x, 0.5f}, {0.8f, 1.0f},
                                   eng::BodyType2D::Kinematic));
        for (int i = 0; i < 12; ++i) crates.push_back(crate(i));
    }

    eng::GameObject* solid(const std::string& name, eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* o = rt->createObject(name);
        o->transform().setPosition({at.x, at.y, 0.0f});
        o->addComponent<eng::BoxCollider2D>()->size = size;
        listen(o);
        return o;
    }
    eng::GameObject* body(const std::string& name, eng::Vec2 at, eng::Vec2 size, eng::BodyType2D type) {
        eng::GameObject* o = rt->createObject(name);
        o->transform().setPosition({at.x, at.y, 0.0f});
        auto* rb = o->addComponent<eng::Rigidbody2D>();
        rb->isKinematic = type == eng::BodyType2D::Kinematic;
        rb->fixedRotation = true;
        o->addComponent<eng::BoxCollider2D>()->size = size;
        listen(o);
        return o;
    }
    eng::GameObject* crate(int i) {
        eng::GameObject* o = body("crate" + std::to_string(i), {i * 3.3f + 0.7f, 5.0f + (i % 4)}, {0.4f, 0.4f},
                                  eng::BodyType2D::Dynamic);
        o->getComponent<eng::BoxCollider2D>()->bounciness = 0.6f;
        return o;
    }
    void listen(eng::GameObject* o) {
        o->addComponent<ContactProbe>()->react = [this, o](ContactProbe&, const Heard& h) {
            log << o->name << ' ' << h.kind << ' ' << h.other << ' ' << h.collision.contactCount;
            for (int i = 0; i < h.collision.contactCount && i < eng::Collision2D::kMaxPoints; ++i) {
                const auto& c = h.collision.contacts[static_cast<std::size_t>(i)];
                const float numbers[] = {c.point.x, c.point.y, c.normal.x, c.normal.y, c.separation};
                for (float v : numbers) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    log << ' ' << bits;
                }
            }
            log << '\n';
        };
    }

    /// One step of the run, with what the game does before it.
    void play(int step) {
        log << "step " << step << '\n';
        eng::Transform& w0 = walkers[0]->transform();
        if ((step / 40) % 2 == 0) w0.translate({(step / 80) % 2 ? -0.07f : 0.07f, 0.0f, 0.0f});
        eng::Rigidbody2D& w1 = *walkers[1]->getComponent<eng::Rigidbody2D>();
        w1.velocity = {(step / 50) % 3 == 0 ? 0.0f : ((step / 100) % 2 ? -1.5f : 1.5f), 0.0f};
        if (step == 90) rt->destroy(crates[3]);
        if (step == 120) crates.push_back(crate(3));
        if (step == 150) walkers[2]->getComponent<eng::Rigidbody2D>()->isKinematic = false;
        if (step == 190) walkers[2]->getComponent<eng::Rigidbody2D>()->isKinematic = true;
        if (step == 220) rt->find("ledge1")->transform().translate({0.0f, -1.8f, 0.0f});
        if (step == 260) walkers[3]->getComponent<eng::BoxCollider2D>()->size = {1.6f, 1.0f};
        if (step == 300) walkers[4]->setLayer(*rt->layers().find("die"));
        if (step == 330) walkers[4]->setLayer(*rt->layers().find("enemy"));
        rt->frame(eng::Time::kFixedDelta);
    }

    std::ostringstream log;  // first, so it outlives the runtime, whose going ends contacts
    std::unique_ptr<eng::Runtime> rt;
    eng::PhysicsWorld* world = nullptr;
    std::vector<eng::GameObject*> walkers, crates;
};

TEST(KinematicNeighboursTest, KeptNeighboursHearTheSameAsLookingAgainEveryStep) {
    // The tracker keeps a kinematic fixture's neighbours, and what each pair was, while nothing
    // that decides them moved; told before every step that the tree changed, it looks again.
    BusyLevel kept, fresh;
    constexpr int kSteps = 400;
    std::string heard;
    for (int step = 0; step < kSteps; ++step) {
        kept.play(step);
        fresh.world->contacts().treeChanged();
        fresh.play(step);
        ASSERT_EQ(kept.log.str(), fresh.log.str()) << "step " << step;
        heard += kept.log.str();
        kept.log.str("");
        fresh.log.str("");
    }
    // Enough happened to mean something: walkers met the ground, ledges, coins and the wall.
    for (const char* line : {"walker0 stay ground0", "walker3 trigger coin", "walker4 stay wall", "coin",
                             "walker1 begin", "walker1 end", "crate"})
        EXPECT_NE(heard.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace physics_test
