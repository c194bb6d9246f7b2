// Transforms and bodies agree: moves by code reach the body (and wake it), the simulation's
// moves reach the transform, body fields loaded from scene data or changed by code take effect.
#include "PhysicsScene.h"
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <functional>

namespace physics_test {
namespace {

using eng::Vec2;

// Runs small scenes through the physics step and compares three views of each object: its
// transform, its body and collider fields, and the shapes held by Box2D. A test sets up objects in
// code or from scene text, steps until they settle, changes one side, steps again and reads the
// other side. Changes are made between steps and checked after the next one. Several tests first
// assert a starting state, such as a body being asleep or one contact having begun, because the
// later checks mean nothing without it.
class BodySyncTest : public PhysicsScene {
public:
    // Builds the objects described by a JSON array and returns the first, or null when none was
    // made. The other roots are not returned.
    eng::GameObject* build(const char* text) {
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        auto roots = rt->buildObjects(eng::Json::parse(text), ctx);
        // Replaces the list of the previous call, even when this one had no errors, so a count
        // taken after a build belongs to that build alone.
        errors = ctx.errors;
        return roots.empty() ? nullptr : roots[0];
    }
    std::vector<std::string> errors;
};

TEST_F(BodySyncTest, SceneDataDescribesBodiesAndColliders) {
    eng::GameObject* o = build(R"([{"name": "walker", "layer": "enemy", "position": [1, 2, 0],
        "components": [
          {"type": "BoxCollider2D", "size": [0.5, 0.75], "offset": [0.1, 0.2], "isTrigger": true},
          {"type": "Rigidbody2D", "bodyType": "kinematic", "gravityScale": 0, "fixedRotation": true},
          {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 1]], "enabled": false}]}])");
    ASSERT_NE(o, nullptr);
    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* box = o->getComponent<eng::BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{0.5f, 0.75f}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(rb(o).isKinematic);
    EXPECT_FALSE(o->getComponent<eng::PolygonCollider2D>()->enabled());
    step();
    // The collider came before the body in the file and still belongs to it.
    EXPECT_EQ(box->attachedRigidbody(), &rb(o));
    EXPECT_FALSE(o->getComponent<eng::PolygonCollider2D>()->inWorld());
    // The centre is position plus offset, (1.1, 2.2), and the half size is (0.25, 0.375). That
    // puts the left edge at 0.85 and the top at 2.575. The body is kinematic with no velocity set,
    // so the step has not moved it.
    eng::Bounds2D b = box->bounds();
    EXPECT_FLOAT_EQ(b.min.x, 0.85f);
    EXPECT_FLOAT_EQ(b.max.y, 2.575f);

    build(R"([{"name": "bad", "components": [{"type": "Rigidbody2D", "bodyType": "floating"}]}])");
    // An unknown body type is reported as an error, and exactly one, through the load context.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("body type"), std::string::npos);
}

TEST_F(BodySyncTest, CodeMovesReachTheBodyAndTheSimulationReachesTheTransform) {
    solid("floor", {0.0f, -0.5f}, {40.0f, 1.0f});
    // The floor's top is at y 0 and the box's bottom starts 0.015 above it, so the box has almost
    // nothing to fall and can be asleep after 80 steps.
    eng::GameObject* o = body("box", {0.0f, 0.515f}, {1.0f, 1.0f});
    step(80);
    ASSERT_FALSE(rb(o).isAwake());  // settled and asleep
    o->transform().setPosition({5.0f, 3.0f, 0.0f});
    step();
    EXPECT_TRUE(rb(o).isAwake());
    // Exact, because nothing pushes the box sideways: the body took over the position set by code,
    // and gravity changed only y.
    EXPECT_EQ(o->transform().position().x, 5.0f);
    EXPECT_LT(o->transform().position().y, 3.0f);  // falling from where code put it
    EXPECT_LT(rb(o).velocity.y, 0.0f);
    // A velocity set by code carries it along.
    step(60);
    rb(o).velocity = {3.0f, 0.0f};
    step(10);
    EXPECT_GT(o->transform().position().x, 5.4f);
}

TEST_F(BodySyncTest, KinematicMovedByPositionMeetsASleepingBody) {
    solid("floor", {0.0f, -0.5f}, {40.0f, 1.0f});
    eng::GameObject* player = body("player", {0.0f, 0.515f}, {1.0f, 1.0f});
    eng::GameObject* walker = body("walker", {4.0f, 0.5f}, {1.0f, 1.0f}, eng::BodyType2D::Kinematic);
    step(80);
    ASSERT_FALSE(rb(player).isAwake());
    // The facing edges start 3.0 apart (0.5 and 3.5), which is about 60 moves of 0.05. The loop
    // ends at the first contact; 80 is the limit that keeps a missed contact from looping forever.
    for (int i = 0; i < 80 && probe(player).count("begin", "walker") == 0; ++i) {
        walker->transform().translate({-0.05f, 0.0f, 0.0f});
        step();
    }
    EXPECT_EQ(probe(player).count("begin", "walker"), 1);
    // Both sides must hear of the contact once, the sleeping body as well as the one moved by its
    // transform.
    EXPECT_EQ(probe(walker).count("begin", "player"), 1);
}

TEST_F(BodySyncTest, ClearingTheKinematicFlagLetsTheBodyFall) {
    eng::GameObject* o = body("enemy", {0.0f, 2.0f}, {1.0f, 1.0f}, eng::BodyType2D::Kinematic);
    step(10);
    EXPECT_EQ(o->transform().position().y, 2.0f);
    rb(o).isKinematic = false;
    // Set after the flag is cleared and before the step, so the first dynamic step already starts
    // with this velocity. The upward part lifts the body first, which is why the check for falling
    // below 2 waits another 30 steps.
    rb(o).velocity = {0.6f, 2.0f};  // the dead enemy's toss
    step(10);
    EXPECT_EQ(rb(o).bodyType, eng::BodyType2D::Dynamic);
    EXPECT_GT(o->transform().position().x, 0.1f);
    step(30);
    EXPECT_LT(o->transform().position().y, 2.0f);
}

TEST_F(BodySyncTest, TurningAboutYMirrorsAnOffsetShapeWithoutRestartingContacts) {
    solid("floor", {0.0f, -0.5f}, {40.0f, 1.0f});
    eng::GameObject* o = body("player", {0.0f, 0.6f}, {0.5f, 1.0f});
    auto* box = o->getComponent<eng::BoxCollider2D>();
    box->offset = {0.2f, 0.1f};
    step(40);
    ASSERT_EQ(probe(o).count("begin"), 1);
    const float x = o->transform().position().x;
    // The offset of 0.2 less the half width of 0.25 puts the left edge 0.05 left of the object.
    // After the half turn the offset counts as -0.2, so the right edge lies 0.05 to the right.
    EXPECT_FLOAT_EQ(box->bounds().min.x, x - 0.05f);
    o->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    step();
    EXPECT_FLOAT_EQ(box->bounds().max.x, x + 0.05f);
    // Still the one contact from the landing. A shape taken out of the world and put back would
    // show up as an end and a second begin.
    EXPECT_EQ(probe(o).count("begin"), 1);
    EXPECT_EQ(probe(o).count("end"), 0);
    const Heard* h = probe(o).last("stay");
    ASSERT_NE(h, nullptr);
    // Two points at one height mean the mirrored box still rests flat on its lower edge.
    EXPECT_EQ(h->collision.contactCount, 2);
    EXPECT_EQ(h->collision.contacts[0].point.y, h->collision.contacts[1].point.y);
}

TEST_F(BodySyncTest, FreeBodiesTurnTheirTransformAndChildCollidersRideAlong) {
    solid("floor", {0.0f, -0.5f}, {40.0f, 1.0f});
    eng::GameObject* o = body("crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    rb(o).fixedRotation = false;
    rb(o).angularVelocity = 90.0f;
    // The arm has a collider but no body of its own, so its shape belongs to the crate's body and
    // turns with it.
    eng::GameObject* arm = rt->createObject("arm", &o->transform());
    arm->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    arm->addComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
    step();
    EXPECT_EQ(arm->getComponent<eng::BoxCollider2D>()->attachedRigidbody(), &rb(o));
    EXPECT_GT(o->transform().eulerAngles().z, 0.5f);
    step(100);
    // Whatever it came to rest on, the arm stays a unit from the crate's centre.
    eng::Bounds2D armBox = arm->getComponent<eng::BoxCollider2D>()->bounds();
    // Turning a box about its centre does not move the centre of its bounds, so this distance
    // holds at whatever angle the crate stops.
    Vec2 d = armBox.center() - o->transform().position().xy();
    EXPECT_NEAR(d.length(), 1.0f, 1e-3f);
    // The transform gets its place from the parent chain and the bounds from the physics shape;
    // the two must agree.
    EXPECT_NEAR((arm->transform().position().xy() - armBox.center()).length(), 0.0f, 1e-3f);
}

TEST_F(BodySyncTest, MovesUpTheChainReachTheBodyAndEveryShapeOnIt) {
    // A kinematic lift inside a group, with an arm collider on a child of its own; the world
    // keeps what it worked out while nothing moves, so each change up a chain must get through.
    eng::GameObject* group = rt->createObject("group");
    eng::GameObject* lift = body("lift", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::BodyType2D::Kinematic);
    lift->transform().setParent(&group->transform());
    eng::GameObject* arm = rt->createObject("arm", &lift->transform());
    arm->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    arm->addComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
    step(3);
    // The expected values are world positions and sizes. The cases run in order on the same
    // objects, so each starts from what the earlier ones left: with the group at 3 and the arm 2
    // out, doubling the group puts the arm at 3 + 2 * 2 = 7, and the half turn of the lift then
    // takes it to 3 - 4 = -1. Moving or removing a case changes the numbers of those after it.
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 liftCenter, liftSize, armCenter, armSize;
    };
    const Case cases[] = {
        {"nothing", [] {}, {0, 0}, {1, 1}, {1, 0}, {0.5f, 0.5f}},
        {"the group moves", [&] { group->transform().setPosition({3, 0, 0}); }, {3, 0}, {1, 1}, {4, 0}, {0.5f, 0.5f}},
        {"the arm slides out", [&] { arm->transform().setLocalPosition({2, 0, 0}); }, {3, 0}, {1, 1}, {5, 0}, {0.5f, 0.5f}},
        {"the group grows", [&] { group->transform().setLocalScale({2, 2, 1}); }, {3, 0}, {2, 2}, {7, 0}, {1, 1}},
        {"the lift is turned half about y", [&] { lift->transform().setLocalEulerAngles({0, 180, 0}); },
         {3, 0}, {2, 2}, {-1, 0}, {1, 1}},
        {"the arm is stretched", [&] { arm->transform().setLocalScale({2, 1, 1}); }, {3, 0}, {2, 2}, {-1, 0}, {2, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        // The change is made outside the simulation; the step is where the world has to notice it.
        step();
        const eng::Bounds2D l = lift->getComponent<eng::BoxCollider2D>()->bounds();
        const eng::Bounds2D a = arm->getComponent<eng::BoxCollider2D>()->bounds();
        EXPECT_NEAR(l.center().x, k.liftCenter.x, 1e-4f);
        EXPECT_NEAR(l.center().y, k.liftCenter.y, 1e-4f);
        EXPECT_NEAR(l.size().x, k.liftSize.x, 1e-4f);
        EXPECT_NEAR(l.size().y, k.liftSize.y, 1e-4f);
        EXPECT_NEAR(a.center().x, k.armCenter.x, 1e-4f);
        EXPECT_NEAR(a.center().y, k.armCenter.y, 1e-4f);
        EXPECT_NEAR(a.size().x, k.armSize.x, 1e-4f);
        EXPECT_NEAR(a.size().y, k.armSize.y, 1e-4f);
    }
}

// The fixture Box2D holds for a collider (its first piece).
b2Fixture* fixtureOf(eng::PhysicsWorld& world, const eng::Collider2D* c) {
    // Each fixture's user data is read as a pointer to a collider piece, so every fixture in the
    // world must carry one.
    for (b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (reinterpret_cast<const eng::ColliderPiece*>(f->GetUserData().pointer)->collider == c) return f;
    // Null means the collider has no fixture in the world. The callers below use the result
    // unchecked, so both colliders must stay in it.
    return nullptr;
}

TEST_F(BodySyncTest, ChangedColliderFieldsReachTheShapeAndNothingElseRebuildsIt) {
    // The world checks every collider before every step without writing its key out: each field
    // that decides a shape must still be seen, and a collider left alone must keep its pieces.
    eng::GameObject* o = body("walker", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::BodyType2D::Kinematic);
    auto* box = o->getComponent<eng::BoxCollider2D>();
    eng::GameObject* ramp = rt->createObject("ramp");
    ramp->transform().setPosition({10.0f, 0.0f, 0.0f});
    auto* poly = ramp->addComponent<eng::PolygonCollider2D>();
    poly->points = {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}};
    step();
    // rebuilt names the one collider expected to get new fixtures, and holds checks that the new
    // value arrived. The changes add up from case to case: the ramp's last bounds include the
    // corner moved earlier.
    struct Case {
        const char* name;
        std::function<void()> change;
        const eng::Collider2D* rebuilt;  // null: neither collider is rebuilt
        std::function<bool()> holds;
    };
    auto near = [](Vec2 a, Vec2 b) { return (a - b).length() < 1e-5f; };
    const Case cases[] = {
        {"nothing", [] {}, nullptr, [] { return true; }},
        {"the same size written again", [&] { box->size = {1.0f, 1.0f}; }, nullptr, [] { return true; }},
        {"the box grows", [&] { box->size = {2.0f, 1.0f}; }, box,
         [&] { return near(box->bounds().size(), {2.0f, 1.0f}); }},
        {"the box's offset", [&] { box->offset = {0.5f, 0.0f}; }, box,
         [&] { return near(box->bounds().center(), {0.5f, 0.0f}); }},
        {"the box becomes a trigger", [&] { box->isTrigger = true; }, box,
         [&] { return fixtureOf(*world, box)->IsSensor(); }},
        {"density", [&] { box->density = 3.0f; }, box, [&] { return fixtureOf(*world, box)->GetDensity() == 3.0f; }},
        {"friction", [&] { box->friction = 0.9f; }, box, [&] { return fixtureOf(*world, box)->GetFriction() == 0.9f; }},
        {"bounciness", [&] { box->bounciness = 0.5f; }, box,
         [&] { return fixtureOf(*world, box)->GetRestitution() == 0.5f; }},
        {"a corner of the ramp moves", [&] { poly->points[2] = {2.0f, 3.0f}; }, poly,
         [&] { return near(poly->bounds().max, {12.0f, 3.0f}); }},
        {"the ramp gets a corner more", [&] { poly->points.push_back({0.0f, 1.0f}); }, poly,
         [&] { return near(poly->bounds().min, {10.0f, 0.0f}) && fixtureOf(*world, poly)->GetType() == b2Shape::e_polygon &&
                      static_cast<const b2PolygonShape*>(fixtureOf(*world, poly)->GetShape())->m_count == 4; }},
        {"the ramp's offset", [&] { poly->offset = {0.0f, -1.0f}; }, poly,
         [&] { return near(poly->bounds().min, {10.0f, -1.0f}); }},
    };
    // A mark on each fixture, which a rebuild from the collider's own fields replaces.
    constexpr float kMark = 0.125f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Written to the fixture directly, past the collider's friction field, so the mark lasts
        // until the fixture is made again. It must differ from both colliders' own friction, or a
        // rebuild could not be seen. The fixture is looked up each time because a rebuild destroys
        // the old one.
        fixtureOf(*world, box)->SetFriction(kMark);
        fixtureOf(*world, poly)->SetFriction(kMark);
        k.change();
        step();
        EXPECT_TRUE(k.holds());
        // Compares two truths, so it fails both when an expected rebuild does not happen and when
        // an unexpected one does.
        EXPECT_EQ(fixtureOf(*world, box)->GetFriction() != kMark, k.rebuilt == box);
        EXPECT_EQ(fixtureOf(*world, poly)->GetFriction() != kMark, k.rebuilt == poly);
    }
}

TEST_F(BodySyncTest, AColliderLeftByItsBodyStaysWhereItsObjectIs) {
    // A child's collider moves with its parent's body; when that body is switched off the collider
    // becomes a static one of its own, whose shape must be made anew for its own place.
    eng::GameObject* crate = rt->createObject("crate");
    crate->transform().setPosition({0.0f, 3.0f, 0.0f});
    // Kinematic, so the crate stays at y 3 and the foot's expected place remains exact.
    crate->addComponent<eng::Rigidbody2D>()->isKinematic = true;
    eng::GameObject* foot = rt->createObject("foot", &crate->transform());
    foot->transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto* footBox = foot->addComponent<eng::BoxCollider2D>();
    footBox->size = {0.5f, 0.25f};
    step();
    ASSERT_EQ(footBox->attachedRigidbody(), &rb(crate));
    rb(crate).setEnabled(false);
    step();
    EXPECT_EQ(footBox->attachedRigidbody(), nullptr);
    const eng::Bounds2D b = footBox->bounds();
    EXPECT_NEAR(b.center().x, 0.0f, 1e-5f);
    // The foot is 1 below the crate at 3. A shape that kept this offset of -1 on a body placed at
    // the foot itself would show 1 instead of 2.
    EXPECT_NEAR(b.center().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 0.25f, 1e-5f);
}

TEST_F(BodySyncTest, MassFollowsTheSettingOrTheShape) {
    eng::GameObject* o = body("box", {0.0f, 5.0f}, {2.0f, 1.0f});
    step();
    // The box is the one body this test makes. The pointer is used again after the next step, so
    // the check also relies on a new mass being applied to the same body, not to a replacement.
    b2Body* b = world->box2d().GetBodyList();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetMass(), 2.0f);  // area 2 at density 1
    rb(o).mass = 0.5f;
    step();
    EXPECT_FLOAT_EQ(b->GetMass(), 0.5f);
}

TEST_F(BodySyncTest, SlopePolygonGivesATiltedNormal) {
    eng::GameObject* slope = rt->createObject("slope");
    slope->addComponent<eng::PolygonCollider2D>()->points = {{-5.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 5.0f}};
    eng::GameObject* o = body("box", {1.0f, 2.0f}, {0.5f, 0.5f});
    step(30);
    const Heard* h = probe(o).last("begin");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->other, "slope");
    const Vec2 n = h->collision.contacts[0].normal;
    // The slanted side climbs 5 over a run of 10, so its outward normal is (-1, 2) divided by the
    // square root of 5. The sign shows that it points from the slope towards the box.
    EXPECT_NEAR(n.x, -0.4472136f, 1e-5f);
    EXPECT_NEAR(n.y, 0.8944272f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
