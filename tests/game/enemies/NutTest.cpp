// The thrower's nut as its template builds it: its flight, what stops it (and what it flies
// through), its break-up, and its removal once out of view.
#include <set>

#include "ThrowerScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace enemy_test {
namespace {

using game::BulletMonkey;
using NutTest = ThrowerScene;

// Turns frame counts into seconds: 30 frames make half a second.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(NutTest, FliesAlongWorldXTheWayItWasThrown) {
    for (const float dir : {-1.0f, 1.0f}) {
        SCOPED_TRACE(dir);
        BulletMonkey* nut = throwNut({0.0f, 3.0f}, dir);
        ASSERT_NE(nut, nullptr);
        EXPECT_EQ(nut->transform().position(), (Vec3{0.0f, 3.0f, 0.0f}));  // placed at the hand
        frames(30);
        const Vec3 p = nut->transform().position();
        // The nut starts at x = 0, so its position over the elapsed time is its mean velocity,
        // sign included; a nut with `sp` 10 flies at 3 units a second and ends near 1.5 or -1.5.
        EXPECT_NEAR(p.x / (30 * kFrame), dir * BulletMonkey::kLaunchShare * nut->sp, 0.01f);
        EXPECT_FLOAT_EQ(p.y, 3.0f);
        rt->destroy(&nut->gameObject());
        frames(1);
    }
}

// All cases run in one scene, so each must put back what it changed: a leftover nut, thing or hit
// state would alter the next result.
TEST_F(NutTest, StopsAtTheCharacterBoxesAndGroundAndFliesThroughTheRest) {
    enum class Target { player, blinkingPlayer, box, wall, enemy, coin, hurtZone };
    struct Case {
        const char* name;
        Target target;
        bool withEffect;
        bool stops;
        int heartsLost;
    };
    const Case cases[] = {
        {"the character", Target::player, true, true, 1},
        {"the blinking character", Target::blinkingPlayer, true, true, 0},
        {"a box", Target::box, true, true, 0},
        {"a wall of ground", Target::wall, true, true, 0},
        {"a wall, with no break-up", Target::wall, false, true, 0},
        {"an enemy", Target::enemy, true, false, 0},
        {"a coin", Target::coin, true, false, 0},
        {"hurting spikes", Target::hurtZone, true, false, 0},
    };
    frames(2);  // the character has its hearts
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        pc->isHit = k.target == Target::blinkingPlayer;
        // Read anew for each case, because a heart lost to an earlier nut stays lost.
        const int hearts = pc->hp;
        eng::GameObject* thing = nullptr;
        TestKind* enemy = nullptr;
        switch (k.target) {
            case Target::player:
            case Target::blinkingPlayer: standPlayerAt(0.0f); break;
            case Target::box: thing = place("Box", {0.0f, 0.5f}); break;
            case Target::wall: thing = solid("Wall", "Ground", {0.0f, 1.0f}, {0.5f, 2.0f}); break;
            case Target::enemy:
                // Idle and with no speed, the enemy stays in the nut's path at x = 0.
                enemy = spawnEnemy(EnemyKinds::row("E1Control"), {.at = {0.0f, 0.02f}, .speed = 0.0f,
                                                                   .state = State::idle});
                thing = &enemy->gameObject();
                break;
            case Target::coin: thing = place("Coin", {0.0f, 0.6f}); break;
            case Target::hurtZone: thing = place("HurtZone", {0.0f, 0.6f}); break;
        }
        BulletMonkey* nut = throwNut({3.0f, 0.6f}, -1.0f);
        ASSERT_NE(nut, nullptr);
        // Without an effect to spawn the nut must still go, but no "NutBreak" may appear.
        if (!k.withEffect) nut->EffDes = {};
        // Taken while the nut exists: `alive` only compares this address with the scene's objects,
        // so it can be asked after the nut is gone.
        eng::GameObject* nutObj = &nut->gameObject();
        bool broke = false;
        float brokeAt = 0.0f;
        // 90 frames at 3 units a second carry an unstopped nut from 3 to -1.5: past the thing at
        // 0, yet well short of the character waiting at -6.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            // Only the first sighting is recorded, since the break-up removes itself before the
            // loop ends.
            if (!broke && named("NutBreak") > 0) {
                broke = true;
                brokeAt = rt->find("NutBreak")->transform().position().x;
            }
        }
        EXPECT_EQ(!alive(nutObj), k.stops);
        EXPECT_EQ(broke, k.stops && k.withEffect);
        if (broke) {
            // For the wall, half its width (0.25) plus half the nut's (0.125) gives about 0.375,
            // inside the accepted 0.2 to 0.8.
            EXPECT_NEAR(brokeAt, 0.5f, 0.3f);  // where it met the thing's near side
        }
        if (!k.stops) {
            EXPECT_LT(nut->transform().position().x, -1.0f);
            EXPECT_TRUE(alive(thing));
        }
        if (enemy) {
            EXPECT_EQ(enemy->enemyState, State::idle);
        }
        EXPECT_EQ(pc->hp, hearts - k.heartsLost);
        EXPECT_EQ(named("NutBreak"), 0);  // the break-up has removed itself

        if (alive(nutObj)) rt->destroy(nutObj);
        // Null in the two character cases, where the character is moved back instead of destroyed.
        if (thing) rt->destroy(thing);
        pc->isHit = false;
        // A hit leaves the character on the blink's layer, so clearing `isHit` alone would not
        // restore it.
        player->setLayer(layer("player"));
        standPlayerAt(-6.0f);
        frames(1);
    }
}

TEST_F(NutTest, IsGoneOnceOutOfView) {
    for (const float dir : {-1.0f, 1.0f}) {
        SCOPED_TRACE(dir);
        BulletMonkey* nut = throwNut({dir * 8.0f, 3.0f}, dir);
        eng::GameObject* obj = &nut->gameObject();
        // One unit of flight, from 8 to 9, still inside the camera's edge at 10.
        frames(20);
        EXPECT_TRUE(alive(obj));  // still seen
        int gone = -1;
        for (int i = 0; i < 120 && gone < 0; ++i) {
            frames(1);
            // Counts from zero after the first 20 frames; leaving at 10.25 means 2.25 units, or 45
            // frames, so `gone` is about 25.
            if (!alive(obj)) gone = i;
        }
        EXPECT_GE(gone, 0);
        // The camera sees x to +-10; the nut is a quarter of a unit across.
        EXPECT_NEAR(8.0f + (20 + gone) * kFrame * BulletMonkey::kLaunchShare * 10.0f, 10.25f, 0.2f);
    }
}

TEST_F(NutTest, TheTemplatesSpinAndBreakUp) {
    eng::GameObject* o = place("Nut", {0.0f, 3.0f});
    ASSERT_NE(o, nullptr);
    auto* b = o->getComponent<BulletMonkey>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->EffDes.name, "NutBreak");
    EXPECT_EQ(b->sp, 10.0f);  // 3 units a second: slower than the character, easy to jump
    auto* box = o->getComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(o->getComponent<eng::Rigidbody2D>()->effectiveType(), eng::BodyType2D::Kinematic);
    // It meets the character whether it blinks or not, and never the dead.
    EXPECT_TRUE(rt->layers().collides(o->layer(), layer("player")));
    EXPECT_TRUE(rt->layers().collides(o->layer(), layer("hit")));
    auto* sprite = o->getComponent<eng::SpriteRenderer>();
    std::set<std::string> shown;
    // The set drops repeats, so half a second of sampling leaves just the distinct sprites of the
    // spin.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        shown.insert(sprite->sprite);
    }
    EXPECT_EQ(shown.size(), 4u);
    rt->destroy(o);

    eng::GameObject* fx = place("NutBreak", {0.0f, 3.0f});
    auto* fxSprite = fx->getComponent<eng::SpriteRenderer>();
    shown.clear();
    int frame = 0;
    // `alive` is checked before the sprite is read, as the effect destroys itself; `frame` ends as
    // the number of frames it lasted.
    for (; frame < 60 && alive(fx); ++frame) {
        shown.insert(fxSprite->sprite);
        frames(1);
    }
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_FALSE(alive(fx));
    // 0.24 seconds is 14.4 frames, so a life of 12 to 16 frames passes.
    EXPECT_NEAR(frame * kFrame, 0.24f, 2.5f * kFrame);
}

}  // namespace
}  // namespace enemy_test
