// Contact points and normals as the player's ground and wall tests read them: exact float
// equality of the two points' y (ground) or x (wall), and no false walls at tile seams.
#include <cstring>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using eng::Vec2;

bool bitEqual(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool isWall(const eng::Collision2D& c) {
    return c.contactCount == 2 && c.contacts[0].point.x == c.contacts[1].point.x;
}

class ContactPointTest : public PhysicsScene {};

struct RestCase {
    const char* name;
    float x;          // where the box drops
    Vec2 size;
    Vec2 offset;
    float yaw;        // 180 turns the box to face -x, mirroring its offset
};

TEST_F(ContactPointTest, BoxAtRestOnMergedGroundHasTwoLevelPointsAndNormalUp) {
    const RestCase cases[] = {
        {"centred", 3.0f, {1.0f, 1.0f}, {0.0f, 0.0f}, 0.0f},
        {"odd position", 7.37f, {0.8f, 1.3f}, {0.0f, 0.0f}, 0.0f},
        {"offset box", 11.2f, {0.6f, 0.9f}, {0.13f, -0.05f}, 0.0f},
        {"offset box facing -x", 15.9f, {0.6f, 0.9f}, {0.13f, -0.05f}, 180.0f},
    };
    tiles({"####################", "####################"}, {0.0f, 0.0f});
    std::vector<eng::GameObject*> boxes;
    for (const auto& c : cases) {
        eng::GameObject* o = body(c.name, {c.x, 1.0f}, c.size);
        o->getComponent<eng::BoxCollider2D>()->offset = c.offset;
        o->transform().setEulerAngles({0.0f, c.yaw, 0.0f});
        boxes.push_back(o);
    }
    step(80);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Heard* h = probe(boxes[i]).last("stay");
        ASSERT_NE(h, nullptr);
        const auto& c = h->collision;
        EXPECT_EQ(h->other, "ground0");
        ASSERT_EQ(c.contactCount, 2);
        EXPECT_TRUE(bitEqual(c.contacts[0].point.y, c.contacts[1].point.y));
        EXPECT_EQ(c.contacts[0].normal, (Vec2{0.0f, 1.0f}));
        EXPECT_TRUE(c.enabled);
        // Resting means no "contact begins" after the landing.
        EXPECT_EQ(probe(boxes[i]).count("begin"), 1);
        EXPECT_EQ(probe(boxes[i]).count("end"), 0);
    }
    // The ground sees the same contact with the normal turned toward itself.
    const Heard* g = probe(rt->find("ground0")).last("stay");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->collision.contacts[0].normal, (Vec2{0.0f, -1.0f}));
}

TEST_F(ContactPointTest, BoxPushedAgainstWallHasTwoPointsOnOneVertical) {
    struct Case {
        const char* name;
        eng::BodyType2D type;
        bool byPosition;  // moved by its transform instead of its velocity
    };
    const Case cases[] = {
        {"dynamic by velocity", eng::BodyType2D::Dynamic, false},
        {"dynamic by position", eng::BodyType2D::Dynamic, true},
        {"kinematic by position", eng::BodyType2D::Kinematic, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        solid("wall", {5.0f, 0.0f}, {1.0f, 6.0f});
        eng::GameObject* o = body("mover", {1.0f, 0.3f}, {1.0f, 1.0f}, k.type);
        rb(o).gravityScale = 0.0f;
        for (int i = 0; i < 60 && probe(o).count("begin") == 0; ++i) {
            if (k.byPosition) o->transform().translate({0.05f, 0.0f, 0.0f});
            else rb(o).velocity = {2.5f, 0.0f};
            step();
        }
        const Heard* h = probe(o).last("begin");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->other, "wall");
        EXPECT_TRUE(isWall(h->collision));
        EXPECT_EQ(h->collision.contacts[0].normal, (Vec2{-1.0f, 0.0f}));
        // The wall hears it too, whatever kind of body came.
        EXPECT_EQ(probe(rt->find("wall")).count("begin", "mover"), 1);
    }
}

TEST_F(ContactPointTest, BoxWalkedByPositionAcrossTilesMeetsNoWallOnlyWhenMerged) {
    struct Case {
        const char* name;
        bool merged;
        bool expectFalseWall;
    };
    // The separate tiles are the fault the merging exists for; they show the test can see it.
    const Case cases[] = {{"merged row", true, false}, {"one box a tile", false, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        if (k.merged) {
            tiles({"##############################"}, {0.0f, 0.0f});
        } else {
            for (int i = 0; i < 30; ++i) solid("tile" + std::to_string(i), {i + 0.5f, -0.5f}, {1.0f, 1.0f});
        }
        eng::GameObject* o = body("walker", {1.0f, 0.52f}, {1.0f, 1.0f});
        step(30);
        int walls = 0;
        probe(o).react = [&](ContactProbe&, const Heard& h) {
            if (h.kind != "end" && isWall(h.collision)) ++walls;
        };
        for (int i = 0; i < 300; ++i) {
            o->transform().translate({0.08f, 0.0f, 0.0f});
            rb(o).velocity.x = 0.0f;
            step();
        }
        EXPECT_GT(o->transform().position().x, 20.0f);
        if (k.expectFalseWall) {
            EXPECT_GT(walls, 0);
        } else {
            EXPECT_EQ(walls, 0);
        }
    }
}

}  // namespace
}  // namespace physics_test
