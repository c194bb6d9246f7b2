// The walker, the armoured walker, the flyer and the hopper killed the ways a level kills them:
// the character falling on them, a bullet in flight, a box breaking under them and the blinking
// character running into them, each through the real physics and the player's own handlers.
#include <cmath>

#include "KillTable.h"
#include "PatrolScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/player/BoxControl.h"

namespace enemy_test {
namespace {

/// The template each patrolling kind is placed from in a level.
std::string templateOf(const std::string& kind) {
    if (kind == "E1Control") return "Walker";
    if (kind == "E2Control") return "ArmouredWalker";
    if (kind == "E5Control") return "Flyer";
    return "Hopper";
}

class PatrolKillTest : public PatrolScene, public ::testing::WithParamInterface<KillOutcome> {};

TEST_P(PatrolKillTest, DiesOrHurtsThePlayerAsItsKindSays) {
    const KillOutcome k = GetParam();
    const std::string templateName = templateOf(k.kind);
    frames(2);  // the player has started: hearts, score
    const bool flyer = templateName == "Flyer";
    // Each stands still where the cause meets it; the flyer hovers at the character's chest,
    // or just on top of the box.
    const bool onBox = k.cause == Cause::box;
    const float feet = onBox ? 1.0f : 0.0f;
    Vec2 at{0.0f, feet + (flyer ? (onBox ? 0.26f : 0.6f) : 0.02f)};
    eng::Json fields = {{"speed", 0.0f}};
    if (flyer) fields["speedY"] = 0.0f;
    eng::GameObject* box = nullptr;
    if (onBox) box = place("Box", {0.3f, 0.5f});  // a little to the right: the toss goes left
    eng::GameObject* obj = spawn(templateName, at, fields);
    ASSERT_NE(obj, nullptr);
    auto* e = obj->getComponent<EnemyControl>();
    frames(20);  // settled, and seen by the camera

    pc->isHit = k.blinking;
    if (k.blinking) player->setLayer(layer("hit"));  // where a blink puts the character
    const int hearts = pc->hp;
    const float causeX = onBox ? 0.3f : -1.0f;  // everything else comes from the left
    switch (k.cause) {
        case Cause::stomp: dropOn(obj); break;
        case Cause::bullet: {
            const float y = obj->getComponent<eng::BoxCollider2D>()->bounds().center().y;
            place("PlayerBullet", {-3.0f, y});
            for (int i = 0; i < 40 && !e->dead(); ++i) frames(1);
            break;
        }
        case Cause::box: box->getComponent<game::BoxControl>()->Break(); break;
        case Cause::blinkingTouch:
            player->transform().setPosition({-2.0f, 0.52f, 0.0f});
            input->keyEvent(eng::Key::Right, true);
            for (int i = 0; i < 60 && !e->dead() && pc->hp == hearts; ++i) frames(1);
            input->keyEvent(eng::Key::Right, false);
            break;
        default: FAIL() << "a cause this scene does not stage";
    }

    if (k.hurtsPlayer) {
        EXPECT_EQ(pc->hp, hearts - 1);
        EXPECT_FALSE(e->dead());
        EXPECT_EQ(obj->layer(), layer("enemy"));
        EXPECT_EQ(pc->score, 0);
        EXPECT_EQ(sounds->killenemy->playCount(), 0);
        return;
    }
    ASSERT_TRUE(e->dead());
    EXPECT_EQ(pc->hp, hearts);
    EXPECT_EQ(obj->layer(), layer("die"));
    EXPECT_EQ(e->animator->currentState(), "Die");
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(pc->score, k.points + (onBox ? game::BoxControl::kBreakPoints : 0));
    EXPECT_EQ(popups(100), k.popups);
    EXPECT_EQ(e->rb2d->effectiveType(), eng::BodyType2D::Dynamic);  // the flyer let go too

    // Tossed away from the cause; the kill's own velocity is what the next step starts from.
    const float away = obj->transform().position().x >= causeX ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(e->rb2d->velocity.x, away * EnemyControl::kTossSide);
    EXPECT_FLOAT_EQ(e->rb2d->velocity.y, EnemyControl::kTossUp);

    // Falling through everything: the walkers and the flyer tumble along their flight, the
    // hopper stays upright; once out of view the body goes.
    int tilted = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_TRUE(e->dead());
        const Vec2 v = e->rb2d->velocity;
        const Vec3 up = obj->transform().up();
        if (k.tilts) {
            EXPECT_NEAR(up.x * v.y - up.y * v.x, 0.0f, 1e-3f * v.length());  // parallel
            EXPECT_GT(up.x * v.x + up.y * v.y, 0.0f);                        // and the same way
            ++tilted;
        } else {
            EXPECT_NEAR(up.y, 1.0f, 1e-6f);
        }
    }
    EXPECT_EQ(tilted > 0, k.tilts);
    EXPECT_EQ(runUntilGone(obj, 200), k.removedOutOfView);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PatrolKillTest,
                         ::testing::ValuesIn(killLines({"E1Control", "E2Control", "E5Control", "E8Control"})),
                         [](const ::testing::TestParamInfo<KillOutcome>& info) { return killLineName(info.param); });

using PatrolKindsTest = PatrolScene;

TEST_F(PatrolKindsTest, AnArmouredWalkerStompedHurtsAndWalksOnUntilTheCharacterBlinks) {
    eng::GameObject* obj = spawn("ArmouredWalker", {2.0f, 0.02f});
    auto* e = obj->getComponent<game::E2Control>();
    frames(10);
    dropOn(obj);
    EXPECT_EQ(pc->hp, game::PlayerControl::kStartHearts - 1);
    EXPECT_TRUE(pc->isHit);
    EXPECT_EQ(e->enemyState, State::run);
    const float x = obj->transform().position().x;
    frames(30);
    EXPECT_LT(obj->transform().position().x, x - 0.5f);  // walking on toward -x
    EXPECT_EQ(e->animator->currentState(), "Run");

    // The blinking character's stomp kills it (one award: a stomp is not `Die`); the blink's
    // own layer meets enemies.
    EXPECT_EQ(player->layer(), layer("hit"));
    pc->isHit = true;
    dropOn(obj);
    EXPECT_TRUE(e->dead());
    EXPECT_EQ(pc->hp, game::PlayerControl::kStartHearts - 1);
    EXPECT_EQ(pc->score, EnemyControl::kKillPoints);
}

}  // namespace
}  // namespace enemy_test
