// Casts and overlaps: masks, triggers, lengths, and the exact hit point the stomp test
// compares with a collider's top edge.
#include <cmath>
#include <functional>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsQueries.h"

namespace physics_test {
namespace {

using eng::Vec2;

// Asks a small fixed world for ray hits, box cast hits and box overlaps, and checks them by the
// names of the colliders reported. SetUp places the objects, sets their layers and runs one step;
// a test may then move, relayer or add objects before it asks. Expected numbers follow from that
// layout: the floor's top is y 0, the enemy spans x 1.6 to 2.4 and y 0 to 0.8, the coin x 3.75 to
// 4.25, and the wall begins at x 5.5. A changed position or size there changes the tables below.
class QueryTest : public PhysicsScene {
public:
    void SetUp() override {
        PhysicsScene::SetUp();
        // A floor, a wall on the right, an enemy standing on the floor and a coin trigger.
        floor = solid("floor", {0.0f, -0.5f}, {20.0f, 1.0f});
        floor->setLayer(layer("ground"));
        wall = solid("wall", {6.0f, 2.0f}, {1.0f, 4.0f});
        wall->setLayer(layer("ground"));
        // Kinematic, so gravity does not move it and its edges stay where the tables expect them,
        // however many steps a test runs.
        enemy = body("enemy", {2.0f, 0.4f}, {0.8f, 0.8f}, eng::BodyType2D::Kinematic);
        enemy->setLayer(layer("enemy"));
        coin = solid("coin", {4.0f, 0.5f}, {0.5f, 0.5f});
        coin->getComponent<eng::BoxCollider2D>()->isTrigger = true;
        step();
    }
    int mask(std::initializer_list<const char*> names) const {
        return static_cast<int>(rt->layers().mask(names));
    }
    // A miss has no collider to follow, so it is tested first and becomes "-", which the tables
    // use for nothing hit.
    static std::string name(const eng::RaycastHit2D& h) { return h ? h.collider->gameObject().name : "-"; }

    eng::GameObject *floor = nullptr, *wall = nullptr, *enemy = nullptr, *coin = nullptr;
};

TEST_F(QueryTest, RayCastHonoursMasksTriggersAndLength) {
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float length;
        int mask;
        bool triggers;
        const char* expect;
        float distance;  // when something is hit
    };
    const int all = eng::PhysicsSettings::kAllLayers;
    // Each distance is the near edge minus the origin: 1.6 - 0 for the enemy, 3.75 - 3 = 0.75 for
    // the coin, 5.5 - 3 = 2.5 for the wall behind it. Length is in world units whatever the
    // direction's size: {4, 0} with length 1.7 still hits at 1.6. A ray starting inside a collider
    // does not report it; the enemy mask in that case keeps the floor below from answering
    // instead.
    const Case cases[] = {
        {"first along the ray", {0.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, all, false, "enemy", 1.6f},
        {"enemy layer masked out", {0.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, mask({"ground"}), false, "wall", 5.5f},
        {"trigger only when asked", {3.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, all, true, "coin", 0.75f},
        {"trigger left out", {3.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, all, false, "wall", 2.5f},
        {"too short", {0.0f, 0.5f}, {1.0f, 0.0f}, 1.5f, all, false, "-", 0.0f},
        {"direction not normalised", {0.0f, 0.5f}, {4.0f, 0.0f}, 1.7f, all, false, "enemy", 1.6f},
        {"zero length", {0.0f, 0.5f}, {1.0f, 0.0f}, 0.0f, all, false, "-", 0.0f},
        {"zero direction", {0.0f, 0.5f}, {0.0f, 0.0f}, 3.0f, all, false, "-", 0.0f},
        {"starting inside", {2.0f, 0.4f}, {0.0f, -1.0f}, 3.0f, mask({"enemy"}), false, "-", 0.0f},
        {"down to the floor", {-3.0f, 2.0f}, {0.0f, -1.0f}, 5.0f, all, false, "floor", 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = world->rayCast(c.origin, c.direction, c.length, c.mask, c.triggers);
        EXPECT_EQ(name(hit), c.expect);
        // On a miss the table's distance is only a filler 0, so it is not compared.
        if (hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

// With no mask given, the ray passes the enemy at x 1.6 and reports the wall, and it also passes
// the coin, since triggers are left out by default. Asking for all layers brings the enemy back,
// so it is the default mask that hides it. No step runs after the layer change; the queries must
// see it at once.
TEST_F(QueryTest, DefaultQueryLayersLeaveOutIgnoreRaycast) {
    enemy->setLayer(layer("Ignore Raycast"));
    EXPECT_EQ(name(world->rayCast({0.0f, 0.5f}, {1.0f, 0.0f}, 10.0f)), "wall");
    EXPECT_EQ(name(world->rayCast({0.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, eng::PhysicsSettings::kAllLayers)), "enemy");
}

TEST_F(QueryTest, BoxCastFindsTheFirstColliderWithoutADistanceLimit) {
    struct Case {
        const char* name;
        Vec2 origin, size, direction;
        int mask;
        const char* expect;
    };
    const int all = eng::PhysicsSettings::kAllLayers;
    // The cast takes no length, so the drop from y 300 must still find the enemy. The diagonal box
    // has its bottom at 2.75 and meets the floor after moving 2.75 to the right, well short of the
    // wall. The box that starts inside the enemy also crosses the coin on its way to the wall,
    // which shows that casts pass through triggers. A box with zero width hits nothing, although
    // the floor lies straight below it.
    const Case cases[] = {
        {"sideways into the enemy", {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.0f}, all, "enemy"},
        {"past the enemy by mask", {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.0f}, mask({"ground"}), "wall"},
        {"far above, straight down", {2.0f, 300.0f}, {0.5f, 0.5f}, {0.0f, -1.0f}, all, "enemy"},
        {"diagonal down", {-1.0f, 3.0f}, {0.5f, 0.5f}, {1.0f, -1.0f}, mask({"ground"}), "floor"},
        {"into empty space", {0.0f, 3.0f}, {0.5f, 0.5f}, {-1.0f, 1.0f}, all, "-"},
        {"from inside the enemy, which it ignores", {2.0f, 0.45f}, {0.5f, 0.5f}, {1.0f, 0.0f}, all, "wall"},
        {"no direction", {0.0f, 3.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, all, "-"},
        {"no size", {0.0f, 3.0f}, {0.0f, 0.5f}, {0.0f, -1.0f}, all, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name(world->boxCast(c.origin, c.size, 0.0f, c.direction, c.mask)), c.expect);
    }
}

TEST_F(QueryTest, BoxCastOntoATopFaceHitsItsEdgeExactly) {
    // The stomp test compares the hit point's y with the top of the enemy's bounds, exactly.
    for (float x : {1.71f, 2.0f, 2.33f}) {
        // The box falls 0.6 from its bottom at 1.4 to the enemy's top at 0.8, so the steepest
        // slant drifts it by 0.3 * 0.6 = 0.18. From each start it is still above the enemy's 1.6
        // to 2.4 when it lands, so the top face is met and not a side.
        for (Vec2 dir : {Vec2{0.0f, -1.0f}, Vec2{0.3f, -1.0f}, Vec2{-0.2f, -1.0f}}) {
            SCOPED_TRACE(::testing::Message() << "x " << x << " dir " << dir.x);
            auto hit = world->boxCast({x, 1.7f}, {0.6f, 0.6f}, 0.0f, dir, eng::PhysicsSettings::kAllLayers);
            ASSERT_EQ(name(hit), "enemy");
            // Plain equality on purpose: a hit point off by one rounding step would fail here, as
            // it would in code that compares it with the bounds.
            EXPECT_EQ(hit.point.y, enemy->getComponent<eng::BoxCollider2D>()->bounds().max.y);
            EXPECT_EQ(hit.normal, (Vec2{0.0f, 1.0f}));
            // It stops a skin short of the face.
            const float gap = (1.7f - 0.3f) - hit.point.y;
            // The distance runs along the slanted path; the cosine of the slant turns it into the
            // vertical drop. Straight down that is 0.6 - 0.01 = 0.59.
            EXPECT_NEAR(hit.distance * std::cos(std::atan2(std::fabs(dir.x), 1.0f)), gap - 0.01f, 0.006f);
        }
    }
    // The same exactness for a side face: the box spans y 0.2 to 0.6, within the enemy's height,
    // so it meets the left edge squarely.
    auto side = world->boxCast({0.0f, 0.4f}, {0.4f, 0.4f}, 0.0f, {1.0f, 0.0f}, eng::PhysicsSettings::kAllLayers);
    ASSERT_EQ(name(side), "enemy");
    EXPECT_EQ(side.point.x, enemy->getComponent<eng::BoxCollider2D>()->bounds().min.x);
    EXPECT_EQ(side.normal, (Vec2{-1.0f, 0.0f}));
}

TEST_F(QueryTest, OverlapBoxReportsEveryTouchingColliderOnce) {
    struct Case {
        const char* name;
        Vec2 center, size;
        float angle;
        int mask;
        bool triggers;
        std::vector<std::string> expect;
    };
    const int all = eng::PhysicsSettings::kAllLayers;
    // The turned box is centred 0.48 above the enemy's top. Flat, it reaches down 0.35 and misses;
    // turned by 45 degrees its corner reaches down 0.7 * 0.707 = 0.495 and touches.
    const Case cases[] = {
        {"enemy and the floor it stands on", {2.0f, 0.2f}, {1.0f, 0.6f}, 0.0f, all, false, {"floor", "enemy"}},
        {"enemy layer only", {2.0f, 0.2f}, {1.0f, 0.6f}, 0.0f, mask({"enemy"}), false, {"enemy"}},
        {"trigger left out", {4.0f, 0.5f}, {0.2f, 0.2f}, 0.0f, all, false, {}},
        {"trigger when asked", {4.0f, 0.5f}, {0.2f, 0.2f}, 0.0f, all, true, {"coin"}},
        {"empty air", {-4.0f, 3.0f}, {1.0f, 1.0f}, 0.0f, all, false, {}},
        // A box whose corners clear the enemy unless it is turned by 45 degrees.
        {"turned box reaches", {2.0f, 1.28f}, {0.7f, 0.7f}, 45.0f, mask({"enemy"}), false, {"enemy"}},
        {"unturned box misses", {2.0f, 1.28f}, {0.7f, 0.7f}, 0.0f, mask({"enemy"}), false, {}},
        {"thin probe under a foot", {2.3f, -0.01f}, {0.01f, 0.05f}, 0.0f, mask({"ground"}), false, {"floor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (auto* col : world->overlapBox(c.center, c.size, c.angle, c.mask, c.triggers))
            found.push_back(col->gameObject().name);
        // Sorting both sides makes the order of the results irrelevant, while a collider reported
        // twice still fails the comparison.
        std::sort(found.begin(), found.end());
        auto expect = c.expect;
        std::sort(expect.begin(), expect.end());
        EXPECT_EQ(found, expect);
    }
}

// No step runs between adding the object, switching it off and the two rays, so each query must
// take in pending changes itself. The ray ends at x -3, short of the enemy, so the second one
// finds nothing.
TEST_F(QueryTest, QueriesSeeCollidersAddedThisFrame) {
    eng::GameObject* late = solid("late", {-6.0f, 0.5f}, {1.0f, 1.0f});
    EXPECT_EQ(name(world->rayCast({-8.0f, 0.5f}, {1.0f, 0.0f}, 5.0f)), "late");
    late->setActive(false);
    EXPECT_EQ(name(world->rayCast({-8.0f, 0.5f}, {1.0f, 0.0f}, 5.0f)), "-");
}

TEST_F(QueryTest, AnOverlapAskedAgainAnswersAsAFreshQueryWhateverChanged) {
    // The world keeps what a box met while the broadphase tree keeps its shape; after each change
    // the same boxes, asked twice, must still give what a fresh query of the world gives.
    struct Box {
        Vec2 center, size;
        float angle;
        int mask;
        bool triggers;
    };
    const int all = eng::PhysicsSettings::kAllLayers;
    // The second box starts at x 2.45, only 0.05 from the enemy's edge. The first move of 0.04
    // leaves it just clear and the next, of 0.3, carries the enemy into it, so a stale answer
    // would show. The coin boxes are turned by 10 degrees, which dips their corners below y 0 and
    // into the floor.
    const Box boxes[] = {
        {{2.0f, 0.2f}, {1.0f, 0.6f}, 0.0f, all, false},  // the enemy and its floor
        {{2.6f, 0.4f}, {0.3f, 0.3f}, 0.0f, all, false},   // just right of the enemy
        {{4.0f, 0.5f}, {1.0f, 1.0f}, 10.0f, all, true},   // the coin
        {{4.0f, 0.5f}, {1.0f, 1.0f}, 10.0f, mask({"ground", "enemy"}), false},
    };
    // Declared before the table because one change creates the crate and a later one destroys it
    // through the same variable.
    eng::GameObject* crate = nullptr;
    struct Change {
        const char* name;
        std::function<void()> make;
        bool step;
    };
    // The changes add up and must run in this order: each starts from the world the one before
    // left behind. Rows without a step check that a change made between steps is answered
    // correctly too.
    const Change changes[] = {
        {"nothing", [] {}, true},
        {"the enemy edges right within its tree box", [&] { enemy->transform().translate({0.04f, 0, 0}); }, true},
        {"the enemy moved, not yet stepped", [&] { enemy->transform().translate({0.3f, 0, 0}); }, false},
        {"the step that moves it", [] {}, true},
        {"the coin's layer", [&] { coin->setLayer(layer("enemy")); }, false},
        {"the coin is no trigger", [&] { coin->getComponent<eng::BoxCollider2D>()->isTrigger = false; }, true},
        {"a crate falls in", [&] { crate = body("crate", {4.0f, 2.0f}, {0.4f, 0.4f}); }, true},
        {"it falls", [] {}, true},
        {"it lands", [&] { step(30); }, true},
        {"the enemy grows", [&] { enemy->getComponent<eng::BoxCollider2D>()->size = {1.6f, 0.8f}; }, true},
        {"the crate goes", [&] { rt->destroy(crate); }, true},
        {"the enemy goes back", [&] { enemy->transform().setPosition({2.0f, 0.4f, 0.0f}); }, true},
    };
    // The names are left unsorted, so the kept answer must match the fresh one in order as well as
    // in content.
    auto names = [](const std::vector<eng::Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject().name);
        return out;
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        if (c.step) step();
        for (const Box& b : boxes)
            for (int again = 0; again < 2; ++again) {
                // A query object built anew for each comparison carries nothing over from earlier
                // ones, so it serves as the reference. The second pass asks the world the same box
                // with nothing changed in between, which is when a kept answer can be used.
                const auto fresh = eng::PhysicsQueries(world->box2d()).overlapBox(b.center, b.size, b.angle,
                                                                                   b.mask, b.triggers);
                EXPECT_EQ(names(world->overlapBox(b.center, b.size, b.angle, b.mask, b.triggers)), names(fresh));
            }
    }
}

}  // namespace
}  // namespace physics_test
