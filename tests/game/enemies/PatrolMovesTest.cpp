// How the flyer and the hopper move while alive, and the four templates as levels place them.
#include <algorithm>
#include <cmath>

#include "PatrolScene.h"
#include "engine/physics/BoxCollider2D.h"

namespace enemy_test {
namespace {

using PatrolMovesTest = PatrolScene;
using game::E5Control;
using game::E8Control;

// Runs the moving enemies in a simulated level, one fixed frame at a time, and checks position,
// state, animation and facing against arithmetic done in frames. Each test places an enemy through
// spawn, which builds it from a template with optional field overrides, then advances the scene
// with frames and reads the components. Two kinds of test mix: some let physics and timers play
// out, others force a state and call a contact handler directly. The scene, its player and its
// camera are shared by all the cases of a test, so the table-driven ones destroy their enemy and
// run a frame before the next.
constexpr float kFrame = 1.0f / 60.0f;

// --- The flyer ---

TEST_F(PatrolMovesTest, TheFlyerBobsInItsBandWhileItPatrols) {
    struct Case {
        float speedY;
    };
    // The sign picks which edge of the band comes first, 3.0 checks a fast bob, and 0.0 must leave
    // the height untouched while the patrol goes on.
    const Case cases[] = {{0.6f}, {-0.6f}, {3.0f}, {0.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.speedY);
        eng::GameObject* obj = spawn("Flyer", {0.0f, 3.0f}, {{"speedY", k.speedY}, {"LimitX", {-2.0f, 2.0f}}});
        auto* e = obj->getComponent<E5Control>();
        float low = 3.0f, high = 3.0f;
        int turns = 0;
        // Facing is sampled before the loop so that turns counts changes of direction only, not
        // the facing it started with.
        bool right = facesRight(*e);
        for (int i = 0; i < 300; ++i) {
            frames(1);
            const float y = obj->transform().position().y;
            low = std::min(low, y);
            high = std::max(high, y);
            turns += facesRight(*e) != right;
            right = facesRight(*e);
        }
        // The allowance grows with the speed: at 3.0 a frame moves it 3.0 / 60 = 0.05, so it may
        // pass the edge by that much before it turns back, while at 0.6 it is only 0.01.
        const float step = std::fabs(k.speedY) * kFrame + 1e-4f;  // one frame may overshoot
        EXPECT_GE(low, 3.0f - E5Control::kBand - step);
        EXPECT_LE(high, 3.0f + E5Control::kBand + step);
        if (k.speedY != 0.0f) {
            EXPECT_LE(low, 3.0f - E5Control::kBand + 1e-4f);  // it reaches both edges
            EXPECT_GE(high, 3.0f + E5Control::kBand - 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(low, 3.0f);
            EXPECT_FLOAT_EQ(high, 3.0f);
        }
        EXPECT_GE(turns, 2);  // and walked its patrol line meanwhile
        EXPECT_EQ(e->enemyState, State::run);
        rt->destroy(obj);
        frames(1);
    }
}

TEST_F(PatrolMovesTest, TheFlyerOutOfViewHoldsStillAndResumesWhereItStopped) {
    eng::GameObject* obj = spawn("Flyer", {30.0f, 3.0f}, {{"speedY", 0.6f}});
    auto* e = obj->getComponent<E5Control>();
    // A full second passes before the first look, so any movement made out of view would show in
    // the exact comparison of positions.
    frames(60);
    EXPECT_FALSE(e->render->isVisible());
    EXPECT_EQ(obj->transform().position(), (Vec3{30.0f, 3.0f, 0.0f}));

    cam->transform().setPosition({30.0f, 0.0f, -10.0f});
    frames(10);
    const Vec3 mid = obj->transform().position();
    EXPECT_GT(mid.y, 3.0f);  // rising
    EXPECT_LT(mid.x, 30.0f);
    cam->transform().setPosition({80.0f, 0.0f, -10.0f});
    frames(2);  // the view changes at the end of a frame
    const Vec3 stopped = obj->transform().position();
    frames(60);
    // Exact equality is meant: a whole second out of view may not move it by even a rounding
    // error.
    EXPECT_EQ(obj->transform().position(), stopped);
    cam->transform().setPosition({30.0f, 0.0f, -10.0f});
    frames(2);
    const Vec3 resumed = obj->transform().position();
    EXPECT_GT(resumed.y, stopped.y);  // still rising, from where it stopped
    // The bound is three frames of climb, 3 * 0.6 / 60 = 0.03, for the two frames just run and one
    // to spare. Had the 60 hidden frames been made up for, it would have risen by about 0.6.
    EXPECT_LT(resumed.y, stopped.y + 3.0f * 0.6f * kFrame);
    EXPECT_LT(resumed.x, stopped.x);
}

// --- The hopper ---

struct Hop {
    // Minus one means not yet: a hop with a take-off but a negative landing is still in the air,
    // and the loop below relies on that to know which hop is open.
    int takeoff = -1;  // frame
    int landing = -1;
    float takeoffX = 0.0f, landingX = 0.0f, top = 0.0f;
};

TEST_F(PatrolMovesTest, TheHopperWaitsJumpsStraightUpWalksOnlyInTheAirAndWaitsAgain) {
    eng::GameObject* obj = spawn("Hopper", {0.0f, 0.02f});
    auto* e = obj->getComponent<E8Control>();
    frames(1);
    EXPECT_EQ(e->enemyState, State::idle);
    EXPECT_EQ(e->animator->currentState(), "Idle");
    const float restY0 = obj->transform().position().y;
    std::vector<Hop> hops;
    float lastX = obj->transform().position().x;
    // One frame has already run, so counting from 2 makes i the number of frames since the hopper
    // was placed, which the take-off limits below depend on.
    for (int i = 2; i <= 400; ++i) {
        // The state is taken before the frame because a take-off or a landing is recognised only
        // by comparing both sides of it.
        const State before = e->enemyState;
        frames(1);
        const Vec3 p = obj->transform().position();
        // The controller sees the body's vertical speed every frame.
        ASSERT_FLOAT_EQ(e->animator->getFloat("velocity"), e->rb2d->velocity.y);
        if (before == State::idle && e->enemyState == State::run) {
            // The top starts at the take-off height, so it is valid even before the hop has risen
            // any further.
            hops.push_back({.takeoff = i, .takeoffX = p.x, .top = p.y});
            EXPECT_EQ(e->animator->currentState(), "JumpUp");
            EXPECT_FLOAT_EQ(e->rb2d->velocity.y, E8Control::kJumpSpeed);
            EXPECT_FLOAT_EQ(e->rb2d->velocity.x, 0.0f);
        } else if (before == State::run && e->enemyState == State::idle) {
            ASSERT_FALSE(hops.empty());
            hops.back().landing = i;
            hops.back().landingX = p.x;
            EXPECT_EQ(e->animator->currentState(), "Idle");
        }
        // Both sides of the frame must be idle: the landing frame itself is left out, since the
        // hopper was still in the air when that frame began.
        if (e->enemyState == State::idle && before == State::idle) {
            EXPECT_FLOAT_EQ(p.x, lastX);  // no walking on the ground
        }
        if (!hops.empty() && hops.back().landing < 0) hops.back().top = std::max(hops.back().top, p.y);
        lastX = p.x;
    }
    // 400 frames are about 6.7 s, room for two waits of 2 s and the hop between them. The check
    // also guards the indexing of hops further down.
    ASSERT_GE(hops.size(), 2u);
    // 2 s after its start, counted again from when it settled on the ground a few frames in.
    EXPECT_GE(hops[0].takeoff, 1 + 120);
    EXPECT_LE(hops[0].takeoff, 1 + 120 + 5);
    for (const Hop& h : hops) {
        // The run may end in the middle of a hop, whose landing frame and position were never
        // filled in.
        if (h.landing < 0) continue;
        const float airtime = static_cast<float>(h.landing - h.takeoff) * kFrame;
        // A body thrown up at v is back at its starting height after 2v / g and peaks at v * v /
        // 2g. A speed of 5, for example, would give 1.02 s and 1.27 units. The 0.1 s of tolerance
        // is six frames.
        EXPECT_NEAR(airtime, 2.0f * E8Control::kJumpSpeed / 9.81f, 0.1f);
        EXPECT_NEAR(h.top - restY0, E8Control::kJumpSpeed * E8Control::kJumpSpeed / (2.0f * 9.81f), 0.06f);
        // Both sides are signed, so this checks the direction of the walk as well as its length.
        EXPECT_NEAR(h.landingX - h.takeoffX, e->speed * airtime, 0.1f);  // forward, while up
    }
    EXPECT_NEAR(hops[1].takeoff - hops[0].landing, 120, 2);  // a fresh 2 s wait on landing
}

TEST_F(PatrolMovesTest, TheHoppersLandingTests) {
    struct Case {
        const char* name;
        State state;
        // True sends the contact to onContactStay, false to onContactBegin; the two accept
        // different things.
        bool lasting;
        float vy;
        std::initializer_list<Vec2> points;  // relative to its feet; it faces -x
        bool lands;
    };
    // A new contact lands the hopper with a single point, wherever it is, or with two level points
    // strictly below its feet: -0.01 counts and 0.0 does not. A lasting contact lands it only from
    // run and with no vertical speed, so 0.5 upwards is refused. A dead hopper ignores both.
    const Case cases[] = {
        {"a new contact at one point", State::run, false, -1.0f, {{0.4f, 0.3f}}, true},
        {"one point while standing", State::idle, false, 0.0f, {{0.4f, 0.3f}}, true},
        {"two level points below its feet", State::run, false, -1.0f, {{-0.3f, -0.01f}, {0.3f, -0.01f}}, true},
        {"two level points over its head", State::run, false, 1.0f, {{-0.3f, 0.51f}, {0.3f, 0.51f}}, false},
        {"two level points at its feet exactly", State::run, false, -1.0f, {{-0.3f, 0.0f}, {0.3f, 0.0f}}, false},
        {"a face behind it", State::run, false, -1.0f, {{0.4f, 0.1f}, {0.4f, 0.4f}}, false},
        {"lasting ground with no vertical speed", State::run, true, 0.0f, {{-0.3f, -0.01f}, {0.3f, -0.01f}}, true},
        {"lasting one point with no vertical speed", State::run, true, 0.0f, {{0.4f, 0.3f}}, true},
        {"lasting ground while still moving up", State::run, true, 0.5f, {{-0.3f, -0.01f}, {0.3f, -0.01f}}, false},
        {"lasting ground while standing", State::idle, true, 0.0f, {{-0.3f, -0.01f}, {0.3f, -0.01f}}, false},
        {"a dead hopper touched at one point", State::die, false, -1.0f, {{0.4f, 0.3f}}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // It is placed well above the ground so that the contact built below is the one being
        // judged, not one with the floor.
        eng::GameObject* obj = spawn("Hopper", {0.0f, 2.0f});
        auto* e = obj->getComponent<E8Control>();
        frames(1);
        // Set after the first frame, because starting up puts the hopper in idle and would
        // overwrite the state of the case.
        e->enemyState = k.state;
        // Run is played on purpose, whatever the state. When a standing hopper lands, its state is
        // idle before and after, and only the change of clip to Idle shows that the handler acted.
        e->animator->play("Run", 0, 0.0f);
        e->rb2d->velocity = {0.0f, k.vy};
        const Vec2 at = obj->transform().position().xy();
        eng::Collision2D c = contact(player, {});
        int i = 0;
        // Contact points are in world coordinates, so each offset from the table is added to the
        // position of the feet.
        for (Vec2 p : k.points) c.contacts[static_cast<size_t>(i++)].point = at + p;
        // The contact was built without points, so the count has to be set by hand to match those
        // just filled in.
        c.contactCount = i;
        if (k.lasting) e->onContactStay(c);
        else e->onContactBegin(c);
        EXPECT_EQ(e->enemyState, k.lands ? State::idle : k.state);
        EXPECT_EQ(e->animator->currentState(), k.lands ? "Idle" : "Run");
        EXPECT_FALSE(facesRight(*e));
        rt->destroy(obj);
        frames(1);
    }
}

TEST_F(PatrolMovesTest, ATouchRestartsTheHoppersWait) {
    eng::GameObject* obj = spawn("Hopper", {0.0f, 0.02f});
    auto* e = obj->getComponent<E8Control>();
    frames(90);  // 1.5 s into its wait
    const Vec2 at = obj->transform().position().xy();
    e->onContactBegin(contact(player, {at + Vec2{0.4f, 0.3f}}));
    // 150 frames have now run in all, past the first deadline, but only 60 of them since the
    // touch.
    frames(60);  // past the first 2 s
    EXPECT_EQ(e->enemyState, State::idle);
    // This makes 125 frames since the touch, just over the 120 of a full 2 s wait.
    frames(65);
    EXPECT_EQ(e->enemyState, State::run);
}

TEST_F(PatrolMovesTest, AHopperTurnedOnTheGroundStandsAgainOnItsLastingContact) {
    eng::GameObject* obj = spawn("Hopper", {0.0f, 0.02f});
    auto* e = obj->getComponent<E8Control>();
    frames(30);  // landed and resting
    ASSERT_EQ(e->enemyState, State::idle);
    const float x = obj->transform().position().x;
    // The limits are moved under a resting hopper, which brings on the turn on the ground without
    // waiting for a hop to carry it to an edge.
    e->LimitX = {x, x + 4.0f};  // it stands on its left limit, facing it
    frames(1);
    EXPECT_TRUE(facesRight(*e));
    // The turn takes it out of idle, and the lasting ground contact may put it back within the
    // same frame, so either outcome is accepted here.
    EXPECT_TRUE(e->enemyState == State::run || e->animator->currentState() == "Idle");
    // A few frames are allowed for the lasting contact to bring it back to idle; the loop stops at
    // once when it does.
    for (int i = 0; i < 5 && e->enemyState != State::idle; ++i) frames(1);
    EXPECT_EQ(e->enemyState, State::idle);
    EXPECT_EQ(e->animator->currentState(), "Idle");
    EXPECT_TRUE(facesRight(*e));
    // A fresh wait: no jump for another 2 s.
    frames(110);
    // Over 140 frames have passed since it was placed, so the first wait would have ended by now.
    // It still stands because the wait was restarted, and 110 frames are short of 120.
    EXPECT_EQ(e->enemyState, State::idle);
}

TEST_F(PatrolMovesTest, TheHopperOutOfViewNeverStartsAJumpAndFinishesOneWithoutWalking) {
    eng::GameObject* obj = spawn("Hopper", {30.0f, 0.02f});
    auto* e = obj->getComponent<E8Control>();
    // 5 s is well past the 2 s wait, so only being out of view keeps it on the ground.
    frames(300);
    EXPECT_EQ(e->enemyState, State::idle);
    EXPECT_LT(obj->transform().position().y, 0.05f);
    cam->transform().setPosition({30.0f, 0.0f, -10.0f});
    frames(2);
    EXPECT_EQ(e->enemyState, State::run);  // its wait ran out long ago

    // Out of view again just after take-off: it comes down where it went up.
    const float x = obj->transform().position().x;
    cam->transform().setPosition({80.0f, 0.0f, -10.0f});
    for (int i = 0; i < 60 && e->enemyState == State::run; ++i) frames(1);
    EXPECT_EQ(e->enemyState, State::idle);
    // Two frames of walking are tolerated because the hopper is still seen for a moment after the
    // camera moves. Walking through the whole jump would take it much further.
    EXPECT_NEAR(obj->transform().position().x, x, 2.0f * std::fabs(e->speed) * kFrame);
    EXPECT_LT(obj->transform().position().y, 0.05f);
}

// --- The templates ---

TEST_F(PatrolMovesTest, EachTemplateBuildsItsKindAndRuns) {
    struct Case {
        const char* name;
        const char* art;
        // These names are played one by one at the end of the case, so a state absent from the
        // controller shows up here.
        std::vector<const char*> states;
        eng::BodyType2D body;
    };
    const Case cases[] = {
        {"Walker", "enemies/e1/", {"Turn", "Die", "Run"}, eng::BodyType2D::Dynamic},
        {"ArmouredWalker", "enemies/e2/", {"Turn", "Die", "Run"}, eng::BodyType2D::Dynamic},
        {"Flyer", "enemies/e5/", {"Turn", "Die", "Run"}, eng::BodyType2D::Kinematic},
        {"Hopper", "enemies/e8/", {"JumpUp", "Run", "Die", "Idle"}, eng::BodyType2D::Dynamic},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const bool flyer = std::string(k.name) == "Flyer";
        // The flyer is placed at the height it should keep, the others 0.3 above the ground so
        // that they have to fall and settle.
        eng::GameObject* obj = spawn(k.name, {0.0f, flyer ? 2.0f : 0.3f});
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->tag, "Enemy");
        EXPECT_EQ(obj->layer(), layer("enemy"));
        auto* e = obj->getComponent<EnemyControl>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind().name, kindOf(k.name));
        EXPECT_EQ(rt->registry().typeOf(*e)->name, kindOf(k.name));
        EXPECT_EQ(e->rb2d, obj->getComponent<eng::Rigidbody2D>());
        EXPECT_EQ(e->rb2d->effectiveType(), k.body);
        EXPECT_NE(e->render, nullptr);
        frames(60);
        auto* sprite = obj->getComponent<eng::SpriteRenderer>();
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the sprite path begins with the kind's art folder.
        EXPECT_EQ(sprite->sprite.rfind(k.art, 0), 0u) << sprite->sprite;
        EXPECT_TRUE(e->render->isVisible());
        // Walkers and the flyer set off the way they face; the flyer stays up; the others
        // stand on the ground with their feet at their origin.
        const Vec3 p = obj->transform().position();
        // The hopper is left out because 60 frames are only half of its first wait, and it does
        // not walk while it stands.
        if (std::string(k.name) != "Hopper") {
            EXPECT_LT(p.x, -0.5f);
        }
        if (flyer) {
            EXPECT_NEAR(p.y, 2.0f, E5Control::kBand + 0.02f);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.03f);
            // The bottom of the collider must meet the pivot, since spawn places an enemy by its
            // feet.
            EXPECT_NEAR(obj->getComponent<eng::BoxCollider2D>()->bounds().min.y, p.y, 1e-4f);
        }
        // Every state the kind's code plays is in its controller.
        for (const char* s : k.states) {
            e->animator->play(s, 0, 0.0f);
            EXPECT_EQ(e->animator->currentState(), s);
        }
        rt->destroy(obj);
        frames(1);
    }
}

TEST_F(PatrolMovesTest, AWalkerPlacedFacingRightWalksRight) {
    eng::LoadContext ctx;
    // The objects are built directly here because spawn has no parameter for a rotation. The half
    // turn about y is what makes the walker face right, so it must end at a positive x.
    auto built = rt->buildObjects(
        eng::Json::parse(R"([{"template": "Walker", "position": [0, 0.02, 0], "rotation": [0, 180, 0]}])"), ctx);
    ASSERT_EQ(built.size(), 1u);
    frames(60);
    EXPECT_GT(built[0]->transform().position().x, 0.5f);
}

}  // namespace
}  // namespace enemy_test
