// The watcher, the spider and the bouncer, built from their templates as a level places them:
// how each dies of each cause, the watcher's facing and its clip-driven cycle, the spider's
// shuttle with its rests and its thread, and the bouncer's jumps.
#include <algorithm>
#include <cmath>

#include "KillTable.h"
#include "StationaryScene.h"
#include "engine/anim/AnimController.h"
#include "engine/render/LineRenderer.h"
#include "game/player/RosControl.h"

namespace enemy_test {
namespace {

using game::E6Control;
using game::E7Control;
using game::E9Control;

// --- Templates ---

TEST_F(StationaryScene, EachTemplateBuildsItsKindReadyForALevel) {
    struct Case {
        const char* templ;
        const char* kind;
        const char* controller;
        eng::BodyType2D body;
        std::vector<std::string> states;  // what the kind's code plays
    };
    const Case cases[] = {
        {"Watcher", "E6Control", "e6", eng::BodyType2D::Kinematic, {"Idle", "Run", "Turn", "Die"}},
        {"Spider", "E7Control", "e7", eng::BodyType2D::Kinematic, {"idle", "Run", "Turn", "Die"}},
        {"Bouncer", "E9Control", "e9", eng::BodyType2D::Dynamic, {"Run", "Die"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.templ);
        eng::GameObject* o = place(k.templ, {2.0f, kOnGround});
        ASSERT_NE(o, nullptr);
        auto* e = o->getComponent<EnemyControl>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->kind().name), k.kind);
        EXPECT_EQ(rt->registry().typeOf(*e)->name, k.kind);
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(o->layer(), layer("enemy"));  // where a breaking box looks for enemies
        EXPECT_EQ(e->animator, o->getComponent<eng::Animator>());
        EXPECT_EQ(e->rb2d, o->getComponent<eng::Rigidbody2D>());
        EXPECT_NE(e->render, nullptr);
        EXPECT_EQ(e->rb2d->effectiveType(), k.body);
        EXPECT_EQ(e->animator->controller, k.controller);
        const eng::AnimController* c = rt->get<eng::AnimationSystem>()->library().controller(k.controller);
        ASSERT_NE(c, nullptr);
        for (const std::string& s : k.states) {
            const auto& st = c->layers.at(0).states;
            EXPECT_TRUE(std::any_of(st.begin(), st.end(), [&](const auto& x) { return x.name == s && x.clip; }))
                << "state " << s;
        }
        rt->destroy(o);
        frames(1);
    }
}

TEST_F(StationaryScene, StandingKindsStandOnTheTileTheyAreDrawnIn) {
    E6Control* w = watcher(-2.0f);
    E9Control* b = bouncer(2.0f, State::idle);
    frames(60);
    // The watcher's feet are on the ground, where it stays; the idle bouncer has settled there.
    EXPECT_FLOAT_EQ(w->transform().position().y, kOnGround);
    const eng::BoxCollider2D* wb = w->gameObject().getComponent<eng::BoxCollider2D>();
    EXPECT_NEAR(kOnGround + wb->offset.y - wb->size.y / 2.0f, 0.0f, 1e-4f);
    const eng::BoxCollider2D* bb = b->gameObject().getComponent<eng::BoxCollider2D>();
    EXPECT_NEAR(b->transform().position().y + bb->offset.y - bb->size.y / 2.0f, 0.0f, 0.03f);
    EXPECT_TRUE(w->render->isVisible());
    EXPECT_TRUE(b->render->isVisible());
}

TEST_F(StationaryScene, TheSpiderHangsFromTheThreadItsTemplateTies) {
    // Drawn at (1, 6) in a level, it drops to its first height; the thread stays tied at the top
    // of the tile it was drawn in and its lower end follows the spider's back.
    E7Control* s = spider(1.0f, {2.5f, 0.8f}, State::run, 6.0f, 1.5f);
    ASSERT_NE(s->Ros, nullptr);
    auto* ros = s->Ros->getComponent<game::RosControl>();
    ASSERT_NE(ros, nullptr);
    EXPECT_EQ(s->Ros->transform().parent(), &s->transform());
    frames(1);
    EXPECT_EQ(s->transform().position(), (Vec3{1.0f, 2.5f, 0.0f}));  // z is 0 whatever it was
    EXPECT_EQ(ros->line->worldPoint(0).xy(), (Vec2{1.0f, 6.5f}));
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_EQ(ros->line->worldPoint(0).xy(), (Vec2{1.0f, 6.5f}));
        EXPECT_EQ(ros->line->worldPoint(1), ros->spider->position());
    }
    EXPECT_LT(s->transform().position().y, 2.5f);  // it is on its way down
    EXPECT_FLOAT_EQ(ros->spider->position().y - s->transform().position().y, 0.25f);
}

// --- Kills ---

class StationaryKillTest : public StationaryScene, public ::testing::WithParamInterface<KillOutcome> {
protected:
    EnemyControl* spawn(const std::string& templ, float lift) {
        if (templ == "Watcher") return watcher(0.0f, false, State::idle);
        // Hanging low enough that its body reaches into a box it hangs over.
        if (templ == "Spider") return spider(0.0f, {lift > 0.0f ? 1.1f : 0.6f, 3.0f}, State::idle);
        return bouncer(0.0f, State::idle, kOnGround + lift);
    }
};

TEST_P(StationaryKillTest, DiesOrHurtsThePlayerAsItsKindDoes) {
    const KillOutcome k = GetParam();
    const std::string kind = k.kind;
    const std::string templ = kind == "E6Control" ? "Watcher" : kind == "E7Control" ? "Spider" : "Bouncer";
    frames(2);  // the player has started: hearts, score
    pc->isHit = k.blinking;
    // The cause stands to the left of the enemy, so a knock-back goes to +x.
    eng::GameObject* cause = rt->createObject("Cause");
    cause->transform().setPosition({-0.5f, 0.5f, 0.0f});
    float lift = 0.0f;
    if (k.cause == Cause::box) {
        eng::GameObject* box = solid("Box", "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
        box->addComponent<game::BoxControl>()->box = box->getComponent<eng::BoxCollider2D>();
        lift = 1.0f;
    }
    EnemyControl* e = spawn(templ, lift);
    ASSERT_NE(e, nullptr);
    eng::GameObject* obj = &e->gameObject();
    eng::GameObject* thread = templ == "Spider" ? static_cast<E7Control*>(e)->Ros : nullptr;
    pc->ObjObs.push_back(obj);
    frames(30);
    const int hearts = pc->hp;
    const Vec2 v0 = e->rb2d->velocity;
    const Vec3 at0 = e->transform().position();

    const Vec2 feet = player->transform().position().xy() - Vec2{0.0f, 0.5f};
    const Vec2 side = player->transform().position().xy() + Vec2{0.4f, 0.3f};
    switch (k.cause) {
        case Cause::stomp: pc->onContactBegin(contact(obj, {feet})); break;
        case Cause::bullet: e->hitBullet(&cause->transform(), 10.0f); break;
        case Cause::box: rt->find("Box")->getComponent<game::BoxControl>()->Break(); break;
        case Cause::blinkingTouch: pc->onContactBegin(contact(obj, {side})); break;
        default: FAIL() << "a cause this scene does not stage";
    }

    if (k.hurtsPlayer) {
        // The spider cannot be stomped: the player is hurt, the spider hangs on by its thread.
        EXPECT_EQ(pc->hp, hearts - 1);
        EXPECT_TRUE(pc->isHit);
        EXPECT_EQ(e->enemyState, State::idle);
        EXPECT_EQ(obj->layer(), layer("enemy"));
        EXPECT_EQ(pc->score, 0);
        EXPECT_EQ(sounds->killenemy->playCount(), 0);
        frames(30);
        EXPECT_TRUE(alive(obj));
        EXPECT_TRUE(alive(thread));
        EXPECT_EQ(e->transform().position(), at0);
        return;
    }
    const int boxPoints = k.cause == Cause::box ? game::BoxControl::kBreakPoints : 0;
    EXPECT_EQ(pc->hp, hearts);
    EXPECT_EQ(e->enemyState, State::die);
    EXPECT_EQ(obj->layer(), layer("die"));
    EXPECT_EQ(pc->score, k.points + boxPoints);
    EXPECT_EQ(popups(100), k.popups);
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(e->animator->currentState(), "Die");
    EXPECT_EQ(pc->ObjObs.empty(), k.leavesLists);
    pc->ObjObs.clear();
    if (thread) {
        EXPECT_EQ(thread->destroyed(), k.threadGone);
        EXPECT_EQ(static_cast<E7Control*>(e)->Ros, nullptr);
    }
    if (k.releases) {
        EXPECT_EQ(e->rb2d->effectiveType(), eng::BodyType2D::Dynamic);  // let go, it falls
    }

    if (!k.tossed) {
        // No toss, no fall: it stays where it stood until its "Die" clip removes it.
        EXPECT_EQ(e->rb2d->velocity, v0);
        frames(20);
        ASSERT_TRUE(alive(obj));
        EXPECT_EQ(e->transform().position(), at0);
        const int more = framesUntilGone(obj, 30);
        EXPECT_GT(more, 0);
        EXPECT_LE(20 + more, 30);  // the clip is 0.45 s long
        return;
    }
    EXPECT_FLOAT_EQ(e->rb2d->velocity.x, EnemyControl::kTossSide);
    EXPECT_FLOAT_EQ(e->rb2d->velocity.y, EnemyControl::kTossUp);
    // The body falls through everything (a dead bouncer is not thrown up again) and goes once
    // no camera sees it.
    EXPECT_EQ(framesUntilGone(obj, 300) > 0, k.removedOutOfView);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StationaryKillTest,
                         ::testing::ValuesIn(killLines({"E6Control", "E7Control", "E9Control"})),
                         [](const ::testing::TestParamInfo<KillOutcome>& info) { return killLineName(info.param); });

// --- The watcher ---

using WatcherTest = StationaryScene;

TEST_F(WatcherTest, FacesThePlayerOnlyWhileSeenAndIdleOrRunning) {
    struct Case {
        const char* name;
        bool startsRight;
        float playerDx;  // the player's x less the watcher's
        State state;
        bool seen;
        bool endsRight;
    };
    const Case cases[] = {
        {"player to the left", true, -3.0f, State::idle, true, false},
        {"player to the right", false, 3.0f, State::idle, true, true},
        {"player to the right, running", false, 3.0f, State::run, true, true},
        {"straight above, facing right", true, 0.0f, State::idle, true, true},
        {"straight above, facing left", false, 0.0f, State::idle, true, false},
        {"turning", false, 3.0f, State::turn, true, false},
        {"dead", false, 3.0f, State::die, true, false},
        {"out of view", false, 30.0f, State::idle, false, false},
    };
    // The player stands on a ledge above the watcher's line, so it never touches a watcher.
    solid("Ledge", "Ground", {0.0f, 3.5f}, {100.0f, 1.0f});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The camera sees x in [-10, 10] and keeps the player in view; a watcher out of view
        // stands far to the left of it.
        const float x = k.seen ? 2.0f : -30.0f;
        player->transform().setPosition({x + k.playerDx, 4.52f, 0.0f});
        pc->rb2d->velocity = {0.0f, 0.0f};
        E6Control* w = watcher(x, k.startsRight, k.state);
        frames(10);  // well before its first turn
        EXPECT_FLOAT_EQ(player->transform().position().x, x + k.playerDx);
        EXPECT_EQ(w->render->isVisible(), k.seen);
        EXPECT_EQ(facesRight(*w), k.endsRight);
        rt->destroy(&w->gameObject());
        frames(1);
    }
}

TEST_F(WatcherTest, ItsTurnClipDrivesTheCycleInGameTime) {
    E6Control* w = watcher(2.0f);
    struct Change {
        int frame;
        State state;
        std::string clip;
    };
    std::vector<Change> changes;
    State last = w->enemyState;
    int firstTurn = 0;
    for (int f = 1; f <= 330; ++f) {
        frames(1);
        if (w->enemyState != last) {
            last = w->enemyState;
            changes.push_back({f, last, w->animator->currentState()});
        }
        if (last == State::turn && !firstTurn) {
            // While it turns it does not follow the player; once the clip hands it back, it does.
            standPlayerAt(6.0f);
            firstTurn = f;
        }
        if (firstTurn && f == firstTurn + 5) {
            EXPECT_FALSE(facesRight(*w));
        }
        if (last == State::run && f > changes.back().frame) {
            EXPECT_TRUE(facesRight(*w));
        }
    }
    // 2 s to the first "Turn"; the clip calls CallRun at 0.3 s and EndTurn at 0.6 s; 2 s of
    // "Idle" later the next "Turn".
    const Change expected[] = {{121, State::turn, "Turn"}, {139, State::run, "Turn"}, {157, State::idle, "Idle"},
                               {277, State::turn, "Turn"}, {295, State::run, "Turn"}, {313, State::idle, "Idle"}};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].frame, expected[i].frame, 2);
        EXPECT_EQ(changes[i].state, expected[i].state);
        EXPECT_EQ(changes[i].clip, expected[i].clip);
    }
}

TEST_F(WatcherTest, ATurnThatNeverEndsStopsTheCycle) {
    E6Control* w = watcher(2.0f);
    // A walker's controller: its "Turn" calls nothing back.
    w->animator->controller = "e1";
    int turns = 0;
    State last = w->enemyState;
    for (int f = 0; f < 600; ++f) {
        frames(1);
        if (w->enemyState != last && w->enemyState == State::turn) ++turns;
        last = w->enemyState;
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(w->enemyState, State::turn);
    EXPECT_FALSE(rt->scheduler().isInvoking(*w, "StartTurn"));
}

TEST_F(WatcherTest, ABumpAheadStartsATurnAndDeathEndsTheTimedOnes) {
    E6Control* w = watcher(2.0f);
    frames(30);
    const Vec2 at = w->transform().position().xy();
    w->onContactBegin(contact(player, {at + Vec2{-0.4f, 0.1f}, at + Vec2{-0.4f, 0.6f}}));
    EXPECT_EQ(w->enemyState, State::turn);
    EXPECT_EQ(w->animator->currentState(), "Turn");
    EXPECT_FALSE(facesRight(*w));  // a watcher never flips by itself
    frames(40);
    EXPECT_EQ(w->enemyState, State::idle);
    // Killed while a "Turn" is pending, it stays dead when the time comes.
    w->hitBullet(&player->transform(), 10.0f);
    ASSERT_TRUE(rt->scheduler().isInvoking(*w, "StartTurn"));
    w->StartTurn();
    w->CallRun();
    w->EndTurn();
    EXPECT_EQ(w->enemyState, State::die);
    EXPECT_EQ(w->animator->currentState(), "Die");
}

// --- The spider ---

using SpiderTest = StationaryScene;

TEST_F(SpiderTest, ShuttlesBetweenItsHeightsAndRestsAtEachEnd) {
    E7Control* s = spider(0.0f, {3.0f, 1.0f});
    struct Arrival {
        int frame;
        float y;
    };
    std::vector<Arrival> arrivals;
    std::vector<int> departures;
    State last = s->enemyState;
    float lastY = s->transform().position().y;
    for (int f = 1; f <= 480; ++f) {
        frames(1);
        const float y = s->transform().position().y;
        const bool changed = s->enemyState != last;
        if (changed) {
            last = s->enemyState;
            if (last == State::idle) {
                arrivals.push_back({f, y});
                EXPECT_EQ(s->animator->currentState(), "idle");
            } else {
                departures.push_back(f);
                EXPECT_EQ(s->animator->currentState(), "Run");
            }
        }
        if (last == State::idle && !changed) {
            EXPECT_EQ(y, lastY);  // it rests where it arrived
        }
        EXPECT_GE(y, 1.0f);
        EXPECT_LE(y, 3.0f);
        EXPECT_EQ(s->transform().position().x, 0.0f);
        lastY = y;
    }
    // 2 units at 2 units a second (from its second frame, when it is first seen), then 2.5 s
    // of rest, back up, rest again.
    ASSERT_GE(arrivals.size(), 2u);
    ASSERT_GE(departures.size(), 1u);
    EXPECT_EQ(arrivals[0].y, 1.0f);
    EXPECT_EQ(arrivals[1].y, 3.0f);
    EXPECT_NEAR(arrivals[0].frame, 61, 2);
    EXPECT_NEAR(departures[0] - arrivals[0].frame, 150, 1);
    EXPECT_NEAR(arrivals[1].frame - departures[0], 60, 2);
}

TEST_F(SpiderTest, StopsOutOfViewButItsRestsGoOnCounting) {
    E7Control* s = spider(0.0f, {3.0f, 1.0f});
    frames(30);
    lookAway(true);
    frames(2);
    const float held = s->transform().position().y;
    EXPECT_GT(held, 1.0f);
    EXPECT_LT(held, 3.0f);
    frames(120);
    EXPECT_EQ(s->transform().position().y, held);
    EXPECT_EQ(s->enemyState, State::run);
    lookAway(false);
    int f = 0;
    while (s->enemyState == State::run && f++ < 120) frames(1);
    ASSERT_EQ(s->enemyState, State::idle);
    EXPECT_EQ(s->transform().position().y, 1.0f);
    // Its rest runs out while no one sees it; it waits, then goes on when it is seen again.
    lookAway(true);
    frames(155);
    EXPECT_EQ(s->enemyState, State::run);
    EXPECT_EQ(s->transform().position().y, 1.0f);
    lookAway(false);
    frames(30);
    EXPECT_GT(s->transform().position().y, 1.5f);
}

TEST_F(SpiderTest, ItsRestsLastGameSecondsNotFrames) {
    E7Control* s = spider(0.0f, {3.0f, 1.0f});
    int f = 0;
    while (s->enemyState == State::run && f++ < 120) frames(1);
    ASSERT_EQ(s->enemyState, State::idle);
    // At half speed a 2.5 s rest takes twice the frames.
    rt->time().setTimeScale(0.5f);
    frames(290);
    EXPECT_EQ(s->enemyState, State::idle);
    frames(20);
    EXPECT_EQ(s->enemyState, State::run);
}

TEST_F(SpiderTest, ASecondKillAfterItsThreadWentReachesForNoThread) {
    E7Control* s = spider(0.0f, {3.0f, 1.0f}, State::idle);
    frames(2);
    eng::GameObject* thread = s->Ros;
    s->hitBullet(&player->transform(), 10.0f);
    frames(2);  // the thread is gone for good
    EXPECT_FALSE(alive(thread));
    s->Die(&player->transform());
    EXPECT_EQ(pc->score, 3 * EnemyControl::kKillPoints);
    EXPECT_EQ(sounds->killenemy->playCount(), 2);
}

TEST_F(SpiderTest, AThreadThatGoesFirstLeavesAnEmptyReferenceAndTheShotSpiderDiesWhole) {
    E7Control* s = spider(0.0f, {3.0f, 1.0f}, State::idle);
    frames(2);
    rt->destroy(s->Ros);  // the thread goes on its own, before its spider
    frames(1);
    EXPECT_EQ(s->Ros, nullptr);
    s->hitBullet(&player->transform(), 10.0f);
    frames(2);
    EXPECT_EQ(s->enemyState, State::die);
    EXPECT_EQ(pc->score, EnemyControl::kKillPoints);
}

TEST_F(SpiderTest, WithoutTwoHeightsItHangsWhereItWasPut) {
    E7Control* s = spider(0.0f, {}, State::run, 2.0f);
    frames(60);
    EXPECT_EQ(s->transform().position(), (Vec3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(s->enemyState, State::run);
}

// --- The bouncer ---

using BouncerTest = StationaryScene;

TEST_F(BouncerTest, KeepsJumpingInPlaceSeenOrNot) {
    for (float x : {0.0f, 40.0f}) {
        SCOPED_TRACE(x);
        E9Control* b = bouncer(x);
        frames(1);
        float lo = b->transform().position().y, hi = lo;
        int throws = 0;
        for (int f = 0; f < 240; ++f) {
            const float vy = b->rb2d->velocity.y;
            frames(1);
            if (b->rb2d->velocity.y == E9Control::kThrowUp && vy != E9Control::kThrowUp) ++throws;
            lo = std::min(lo, b->transform().position().y);
            hi = std::max(hi, b->transform().position().y);
            EXPECT_EQ(b->rb2d->velocity.x, 0.0f);
            EXPECT_EQ(b->transform().position().x, x);
        }
        EXPECT_EQ(b->render->isVisible(), x == 0.0f);
        EXPECT_GE(throws, 4);  // about 0.8 s a jump
        EXPECT_GT(hi, kOnGround + 0.6f);
        EXPECT_GT(lo, kOnGround - 0.15f);
        EXPECT_EQ(b->enemyState, State::run);
        rt->destroy(&b->gameObject());
        frames(1);
    }
}

TEST_F(BouncerTest, AnIdleBouncerLiesStillUntilABumpWakesIt) {
    E9Control* b = bouncer(2.0f, State::idle);
    frames(60);
    const float rest = b->transform().position().y;
    EXPECT_LT(rest, kOnGround);  // below where it started, and still not thrown
    frames(60);
    EXPECT_EQ(b->transform().position().y, rest);
    const Vec2 at = b->transform().position().xy();
    b->onContactBegin(contact(player, {at + Vec2{-0.4f, -0.3f}, at + Vec2{-0.4f, 0.2f}}));
    EXPECT_EQ(b->enemyState, State::run);
    EXPECT_EQ(b->animator->currentState(), "Run");
    EXPECT_FALSE(facesRight(*b));  // no flip, no "Turn"
    float hi = rest;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        hi = std::max(hi, b->transform().position().y);
    }
    EXPECT_GT(hi, kOnGround + 0.6f);
}

}  // namespace
}  // namespace enemy_test
