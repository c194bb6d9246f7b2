// The thrower as its template builds it: every kill cause, its short sight ahead along the
// character's layers, the attack its "Attack" clip drives (the throw, the way back to idle or
// run, the pause), and that a dead thrower stays dead.
#include <cmath>
#include <set>
#include <tuple>

#include "KillTable.h"
#include "ThrowerScene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/BulletPlayer.h"

namespace enemy_test {
namespace {

using game::E4Control;

constexpr float kHalfPlayer = 0.4f;  // half the fixture character's width
constexpr float kFrame = 1.0f / 60.0f;

/// +1 when it faces +x.
float facing(const E4Control& e) { return -e.transform().right().x; }

/// The character's centre x that puts its near face `gap` ahead of the hand (behind for < 0).
float aheadOfHand(const E4Control& e, float gap) {
    const float f = facing(e);
    return e.PosAttack->position().x + f * (gap + kHalfPlayer);
}

// --- Kills ---

// Each line of the table from both sides: `fromLeft`, the cause stands left of the thrower and
// the body is tossed to +x.
class ThrowerKillTest : public ThrowerScene,
                        public ::testing::WithParamInterface<std::tuple<KillOutcome, bool>> {};

TEST_P(ThrowerKillTest, DiesWithPointsSoundLayerAndToss) {
    const auto [k, fromLeft] = GetParam();
    const float side = fromLeft ? 1.0f : -1.0f;  // where the thrower is, seen from the cause
    frames(2);
    const int hearts = pc->hp;
    Vec2 at{0.0f, 0.02f};
    eng::GameObject* box = nullptr;
    if (k.cause == Cause::box) {
        box = place("Box", {0.0f, 0.5f});
        at = {side * 0.2f, 1.02f};
    }
    E4Control* e = thrower({.at = at});
    frames(3);

    switch (k.cause) {
        case Cause::stomp:  // dropped onto it, a little to one side
            player->transform().setPosition({at.x - side * 0.2f, 2.5f, 0.0f});
            break;
        case Cause::bullet: {
            eng::GameObject* muzzle = rt->createObject("Muzzle");
            muzzle->transform().setPosition({at.x - side * 2.0f, 0.5f, 0.0f});
            muzzle->transform().setEulerAngles({0.0f, fromLeft ? 0.0f : 180.0f, 0.0f});
            eng::GameObject* b = place("PlayerBullet", {0.0f, 5.0f});
            b->getComponent<game::BulletPlayer>()->Init(&muzzle->transform());
            break;
        }
        case Cause::box: box->getComponent<game::BoxControl>()->Break(); break;
        case Cause::blinkingTouch: {
            pc->isHit = k.blinking;
            standPlayerAt(at.x - side * 0.75f);
            const Vec2 p = player->transform().position().xy() + Vec2{side * kHalfPlayer, 0.3f};
            pc->onContactBegin(contact(&e->gameObject(), {p}));
            break;
        }
        default: FAIL() << "a cause this scene does not stage";
    }
    for (int i = 0; i < 90 && !e->dead(); ++i) frames(1);
    ASSERT_TRUE(e->dead());
    // Read in the frame it died, before the next step moves the body on.
    EXPECT_FLOAT_EQ(e->rb2d->velocity.x, side * EnemyControl::kTossSide);
    EXPECT_FLOAT_EQ(e->rb2d->velocity.y, EnemyControl::kTossUp);

    EXPECT_FALSE(k.hurtsPlayer);
    EXPECT_EQ(pc->hp, hearts);  // the thrower's stomp is not guarded
    EXPECT_EQ(pc->score, k.points + (k.cause == Cause::box ? game::BoxControl::kBreakPoints : 0));
    EXPECT_EQ(popups(100), k.popups);
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(e->gameObject().layer(), layer("die"));
    EXPECT_EQ(e->animator->currentState(), "Die");

    // It tumbles along its flight and is removed once out of view.
    eng::GameObject* body = &e->gameObject();
    bool tilted = false;
    for (int i = 0; i < 300 && alive(body); ++i) {
        frames(1);
        if (alive(body)) tilted = tilted || body->transform().eulerAngles().z != 0.0f;
    }
    EXPECT_EQ(tilted, k.tilts);
    EXPECT_EQ(!alive(body), k.removedOutOfView);
}

INSTANTIATE_TEST_SUITE_P(Causes, ThrowerKillTest,
                         ::testing::Combine(::testing::ValuesIn(killLines({"E4Control"})), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<KillOutcome, bool>>& info) {
                             return killLineName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "FromLeft" : "FromRight");
                         });

// --- Sight ---

using ThrowerTest = ThrowerScene;

TEST_F(ThrowerTest, SeesTheCharacterOnlyAShortWayAheadOnItsLayers) {
    enum class InBetween { nothing, blockerOnPlayerLayer, wallOnGroundLayer };
    struct Case {
        const char* name;
        bool facingRight;
        float gap;  // from the hand to the character's near face; < 0 behind the thrower
        const char* playerLayer;
        InBetween between;
        float speed;
        State state;
        bool attacks;
    };
    const Case cases[] = {
        {"ahead, facing left", false, 1.3f, "player", InBetween::nothing, 0.0f, State::idle, true},
        {"ahead, facing right", true, 1.3f, "player", InBetween::nothing, 0.0f, State::idle, true},
        {"ahead while blinking", false, 1.3f, "hit", InBetween::nothing, 0.0f, State::idle, true},
        {"ahead of a walking one", false, 1.3f, "player", InBetween::nothing, -1.0f, State::run, true},
        {"beyond reach", false, 1.6f, "player", InBetween::nothing, 0.0f, State::idle, false},
        {"behind it", false, -1.8f, "player", InBetween::nothing, 0.0f, State::idle, false},
        {"behind it, facing right", true, -1.8f, "player", InBetween::nothing, 0.0f, State::idle, false},
        {"on another layer", false, 1.3f, "item", InBetween::nothing, 0.0f, State::idle, false},
        {"behind a blocker on the character's layer", false, 1.3f, "player", InBetween::blockerOnPlayerLayer,
         0.0f, State::idle, false},
        {"behind a wall the sight does not look at", false, 1.3f, "player", InBetween::wallOnGroundLayer, 0.0f,
         State::idle, true},
        {"ahead of a walker made to stand", false, 1.3f, "player", InBetween::nothing, -1.0f, State::idle,
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        E4Control* e = thrower({.speed = k.speed, .state = k.state, .facingRight = k.facingRight});
        ASSERT_NE(e, nullptr);
        frames(1);
        player->setLayer(layer(k.playerLayer));
        standPlayerAt(aheadOfHand(*e, k.gap));
        eng::GameObject* between = nullptr;
        if (k.between != InBetween::nothing) {
            const float x = e->PosAttack->position().x + facing(*e) * 0.6f;
            between = solid("InBetween", "Ground", {x, 0.6f}, {0.1f, 1.0f});
            if (k.between == InBetween::blockerOnPlayerLayer) between->setLayer(layer("player"));
        }
        frames(3);
        EXPECT_EQ(e->enemyState == State::attack, k.attacks);
        EXPECT_EQ(e->animator->currentState() == "Attack", k.attacks);
        rt->destroy(&e->gameObject());
        if (between) rt->destroy(between);
        player->setLayer(layer("player"));
        standPlayerAt(-6.0f);
        frames(1);
    }
}

// --- The attack ---

TEST_F(ThrowerTest, AttacksAndGoesBackToWhatItWasDoing) {
    struct Case {
        const char* name;
        float speed;
        State state;
        const char* rest;  // the animation before and after the attack
    };
    const Case cases[] = {{"stationary", 0.0f, State::idle, "Idle"}, {"walking", -1.0f, State::run, "Run"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        pc->isHit = true;  // the nut breaks on the character without knocking it out of sight
        E4Control* e = thrower({.at = {2.0f, 0.02f}, .speed = k.speed, .state = k.state});
        frames(2);
        EXPECT_EQ(e->enemyState, k.state);
        EXPECT_EQ(e->animator->currentState(), k.rest);
        // A walker walks into sight of the character; the stationary one has it in sight at once.
        standPlayerAt(k.speed == 0.0f ? aheadOfHand(*e, 1.0f) : -1.0f);

        int frame = 0, attackAt = -1, nutAt = -1, endAt = -1;
        float xAtAttack = 0.0f;
        for (; frame < 240 && endAt < 0; ++frame) {
            frames(1);
            if (attackAt < 0 && e->enemyState == State::attack) {
                attackAt = frame;
                xAtAttack = e->transform().position().x;
                EXPECT_EQ(e->animator->currentState(), "Attack");
            }
            if (nutAt < 0 && count<game::BulletMonkey>() > 0) nutAt = frame;
            if (attackAt >= 0 && e->enemyState != State::attack) endAt = frame;
            if (attackAt >= 0 && endAt < 0) {
                EXPECT_FLOAT_EQ(e->transform().position().x, xAtAttack);  // it stands while it throws
            }
        }
        ASSERT_GE(attackAt, 0);
        ASSERT_GT(endAt, 0);
        // The clip's events: the throw at 0.24 s, the end at 0.48 s.
        EXPECT_NEAR((nutAt - attackAt) * kFrame, 0.24f, 1.5f * kFrame);
        EXPECT_NEAR((endAt - attackAt) * kFrame, 0.48f, 1.5f * kFrame);
        EXPECT_EQ(e->enemyState, k.state);
        EXPECT_EQ(e->animator->currentState(), k.rest);
        frames(10);
        if (k.speed != 0.0f) {
            EXPECT_LT(e->transform().position().x, xAtAttack);  // walks on
        } else {
            EXPECT_FLOAT_EQ(e->transform().position().x, xAtAttack);
        }
        EXPECT_EQ(pc->hp, game::PlayerControl::kStartHearts);  // a blinking character takes no harm
        rt->destroy(&e->gameObject());
        standPlayerAt(-6.0f);
        frames(1);
    }
}

TEST_F(ThrowerTest, WaitsItsRateAfterEachAttackWithTheCharacterInSight) {
    pc->isHit = true;
    E4Control* e = thrower({});
    frames(1);
    standPlayerAt(aheadOfHand(*e, 1.0f));
    std::vector<int> starts, ends;
    State was = e->enemyState;
    for (int frame = 0; frame < 360; ++frame) {
        frames(1);
        if (e->enemyState != was) {
            (e->enemyState == State::attack ? starts : ends).push_back(frame);
            was = e->enemyState;
        }
    }
    ASSERT_GE(starts.size(), 3u);
    ASSERT_GE(ends.size(), 2u);
    EXPECT_EQ(starts[0], 0);  // the first sighting attacks at once
    for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        // Counted from the end of the attack, not from when it began.
        EXPECT_NEAR((starts[i + 1] - ends[i]) * kFrame, e->TimeRate, 1.5f * kFrame);
    }
}

TEST_F(ThrowerTest, ThrowsTheWayItFaces) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        pc->isHit = true;
        E4Control* e = thrower({.facingRight = right});
        frames(1);
        standPlayerAt(aheadOfHand(*e, 1.3f));
        game::BulletMonkey* nut = nullptr;
        for (int i = 0; i < 40 && !nut; ++i) {
            frames(1);
            nut = firstNut();
        }
        ASSERT_NE(nut, nullptr);
        standPlayerAt(-6.0f);
        const float handY = e->PosAttack->position().y;
        EXPECT_FLOAT_EQ(nut->transform().position().y, handY);  // thrown from the hand
        const float x0 = nut->transform().position().x;
        frames(10);
        const float perSecond = (nut->transform().position().x - x0) / (10 * kFrame);
        EXPECT_NEAR(perSecond, facing(*e) * game::BulletMonkey::kLaunchShare * nut->sp, 0.01f);
        EXPECT_FLOAT_EQ(nut->transform().position().y, handY);
        rt->destroy(&nut->gameObject());
        rt->destroy(&e->gameObject());
        frames(1);
    }
}

TEST_F(ThrowerTest, ADeadThrowerNeitherThrowsNorGetsUp) {
    struct Case {
        const char* name;
        int killAfter;  // frames into the attack; the clip's own calls would come later
        bool callByName;
    };
    const Case cases[] = {{"killed mid-attack", 5, false}, {"late calls by name", 5, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        E4Control* e = thrower({});
        frames(1);
        standPlayerAt(aheadOfHand(*e, 1.0f));
        for (int i = 0; i < 10 && e->enemyState != State::attack; ++i) frames(1);
        ASSERT_EQ(e->enemyState, State::attack);
        frames(k.killAfter);
        e->hitBullet(&player->transform(), 10.0f);
        if (k.callByName) {
            EXPECT_TRUE(e->callOperation("CallBullet"));
            EXPECT_TRUE(e->callOperation("OutAttack"));
        }
        frames(40);
        EXPECT_EQ(e->enemyState, State::die);
        EXPECT_EQ(count<game::BulletMonkey>(), 0);
        EXPECT_EQ(e->animator->currentState(), "Die");
        rt->destroy(&e->gameObject());
        standPlayerAt(-6.0f);
        frames(1);
    }
}

// --- The template ---

TEST_F(ThrowerTest, TheTemplateIsAThrowerWithItsHandItsNutAndItsStates) {
    eng::GameObject* o = place("Thrower", {0.0f, 0.02f});
    ASSERT_NE(o, nullptr);
    auto* e = o->getComponent<E4Control>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(o->tag, "Enemy");
    EXPECT_EQ(o->layer(), layer("enemy"));  // where breaking boxes look
    EXPECT_EQ(e->animator, o->getComponent<eng::Animator>());
    EXPECT_EQ(e->render, o->getComponent<eng::SpriteRenderer>());
    ASSERT_NE(e->rb2d, nullptr);
    // A kinematic body would float away on the knock-back: the thrower's row keeps its body.
    EXPECT_EQ(e->rb2d->effectiveType(), eng::BodyType2D::Dynamic);
    ASSERT_NE(e->PosAttack, nullptr);
    EXPECT_EQ(e->PosAttack->gameObject().name, "PosAttack");
    EXPECT_LT(e->PosAttack->position().x, 0.0f);  // its hand is ahead, toward -x
    EXPECT_EQ(e->Bl.name, "Nut");
    EXPECT_GT(e->TimeRate, 0.0f);
    // A level property sets the field on the first component of the template that has one:
    // each of the thrower's must reach the thrower, not another component of the same field
    // name (the animator has a `speed` too).
    std::string error;
    const eng::Json* templ = rt->templateJson("Thrower", error);
    ASSERT_NE(templ, nullptr) << error;
    for (const char* field : {"speed", "LimitX", "enemyState", "TimeRate", "Bl", "PosAttack"}) {
        SCOPED_TRACE(field);
        std::string owner;
        for (const auto& c : (*templ)["components"]) {
            const eng::ComponentType* type = rt->registry().find(c["type"].get<std::string>());
            if (type && type->field(field)) {
                owner = type->name;
                break;
            }
        }
        EXPECT_EQ(owner, "E4Control");
    }

    frames(2);
    EXPECT_EQ(e->enemyState, State::run);  // it walks unless the level makes it stand
    EXPECT_EQ(e->animator->currentState(), "Run");

    // Every state its code plays is there, and shows the thrower's own pictures.
    auto* sprite = o->getComponent<eng::SpriteRenderer>();
    for (const char* state : {"Idle", "Run", "Turn", "Attack", "Die"}) {
        SCOPED_TRACE(state);
        e->animator->play(state, 0, 0.0f);
        EXPECT_EQ(e->animator->currentState(), state);
        frames(1);
        EXPECT_EQ(sprite->sprite.rfind("enemies/e4/", 0), 0u) << sprite->sprite;
    }
}

}  // namespace
}  // namespace enemy_test
