// What the character does to the scenery it touches (springs, boxes from below, hints) and the
// outfit it wears.
#include "PlayerScene.h"
#include "game/player/BoxControl.h"
#include "game/player/turControl.h"

namespace player_test {
namespace {

// Calls the character's contact and trigger handlers directly with contacts built by hand, then
// reads back its body, score and skin and the object it touched. Position, velocity and state are
// set after the frames have run and right before the handler call, so no physics step changes them
// in between. The spring and box tables reuse one character from case to case, while the outfit
// table spawns a new one for each value.
class SceneryContactsTest : public PlayerScene {};

TEST_F(SceneryContactsTest, ASpringLandsThenLaunchesInTheSameContact) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* spring = solid("Spring", "loxo", {0.0f, 4.2f}, {1.0f, 0.4f});
    frames(1);
    // Both flags start cleared and the body is falling with some sideways speed, so whatever the
    // checks below find was set by this one contact.
    pc->isGround = false;
    pc->isDouble = false;
    body().velocity = {1.0f, -3.0f};
    pc->onContactBegin(contact(spring, {pos().xy() + Vec2{0.0f, -0.5f}}));
    EXPECT_FALSE(pc->isGround);
    EXPECT_TRUE(pc->isDouble);
    EXPECT_EQ(pc->MoveDirection, (Vec2{0.0f, 1.0f}));  // the landing happened first
    // The launch replaces the whole velocity: the sideways 1 is gone as well as the fall of -3, so
    // the height of the throw does not depend on the speed of arrival.
    EXPECT_EQ(body().velocity, (Vec2{0.0f, kJump * 1.5f}));
}

TEST_F(SceneryContactsTest, ASpringTouchedFromTheSideOrWhileRisingDoesNotLaunch) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* spring = solid("Spring", "loxo", {0.0f, 4.2f}, {1.0f, 0.4f});
    frames(1);
    struct Case {
        const char* name;
        Vec2 point;  // relative to the character
        float vy;
    };
    // Each case spoils one condition and keeps the other: the first has no upward speed but a
    // point 0.145 above the character's position, the second has a point at the feet but climbs at
    // 0.5.
    const Case cases[] = {{"point at 0.145", {0.0f, 0.145f}, 0.0f}, {"rising", {0.0f, -0.5f}, 0.5f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        body().velocity = {0.0f, k.vy};
        pc->onContactBegin(contact(spring, {pos().xy() + k.point}));
        EXPECT_EQ(body().velocity.y, k.vy);
    }
}

TEST_F(SceneryContactsTest, AHeadButtBreaksABoxOnlyFromBelowAndOnFoot) {
    struct Case {
        const char* name;
        std::initializer_list<Vec2> points;  // relative to the character
        float vy;
        PlayerState state;
        bool breaks;
    };
    // The speed limit depends on the contact. With one point a slow fall still counts: -0.2 breaks
    // the box and -0.3 does not. With two level points 0 breaks it and -0.1 already fails.
    const Case cases[] = {
        {"one point overhead, rising", {{0.0f, 0.5f}}, 3.0f, PlayerState::idle, true},
        {"one point overhead, barely falling", {{0.0f, 0.5f}}, -0.2f, PlayerState::run, true},
        {"one point overhead, falling", {{0.0f, 0.5f}}, -0.3f, PlayerState::idle, false},
        {"two level points overhead, rising", {{-0.3f, 0.5f}, {0.3f, 0.5f}}, 0.0f, PlayerState::jumpout, true},
        {"two level points overhead, falling", {{-0.3f, 0.5f}, {0.3f, 0.5f}}, -0.1f, PlayerState::idle, false},
        {"one point under the feet", {{0.0f, -0.5f}}, 0.0f, PlayerState::idle, false},
        {"overhead while hit", {{0.0f, 0.5f}}, 3.0f, PlayerState::hit, false},
    };
    spawnPlayer({0.0f, 5.0f});
    frames(1);
    // The character is kept through the table, so its score adds up; the expected total grows only
    // in the cases that break a box.
    int score = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        eng::GameObject* box = solid("Box", "Box", {0.0f, 6.0f}, {1.0f, 1.0f});
        box->addComponent<game::BoxControl>()->box = box->getComponent<eng::BoxCollider2D>();
        pc->playerState = k.state;
        body().velocity = {0.0f, k.vy};
        std::vector<Vec2> abs;
        for (Vec2 p : k.points) abs.push_back(p + pos().xy());
        // The helper gets no points here; the count and the entries are filled from the table,
        // each with a normal pointing straight down.
        eng::Collision2D c = contact(box, {});
        c.contactCount = static_cast<int>(abs.size());
        for (size_t i = 0; i < abs.size(); ++i) c.contacts[i] = {abs[i], {0.0f, -1.0f}, 0.0f};
        pc->onContactBegin(c);
        EXPECT_EQ(box->destroyed(), k.breaks);
        if (k.breaks) {
            EXPECT_EQ(body().velocity, Vec2{});
            score += game::BoxControl::kBreakPoints;
        }
        EXPECT_EQ(pc->Score(), score);
        // A box that survived its case would still be overhead in the next one. The frame lets the
        // removal take effect.
        rt->destroy(box);
        frames(1);
    }
}

TEST_F(SceneryContactsTest, AHintTriggerShowsItsHintAndTheWorldStandsStill) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* hint = trigger("Hint", "tur", {4.0f, 5.0f});
    auto* tur = hint->addComponent<game::turControl>();
    tur->a = rt->createObject("Panel");
    tur->a->setActive(false);
    pc->onTriggerEnter(*hint->getComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(tur->a->activeSelf());
    EXPECT_EQ(rt->time().timeScale(), 0.0f);
    // The world stands still, the character with it.
    const Vec3 at = pos();
    frames(30);
    EXPECT_EQ(pos(), at);
}

TEST_F(SceneryContactsTest, TheWornOutfitPicksTheSkin) {
    struct Case {
        int player;
        const char* skin;
    };
    // 2 and 3 cross over; any other value keeps the skin the skeleton was built with.
    const Case cases[] = {{1, "Bo 1"}, {2, "Bo 3"}, {3, "Bo 2"}, {0, "Bo 2"}, {4, "Bo 2"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.player);
        // Written before the spawn, so the new character finds this value when it picks its skin.
        store->setInt("Player", k.player);
        spawnPlayer({0.0f, 5.0f});
        EXPECT_EQ(pc->_skin->skin, k.skin);
        rt->destroy(player);
        frames(1);
    }
}

}  // namespace
}  // namespace player_test
