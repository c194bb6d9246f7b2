// The enemy base: patrol limits, turns at limits and walls, walking only while seen, and the one
// kill sequence with each kind's differences taken from its row of the table.
#include <algorithm>
#include <cmath>

#include "EnemyScene.h"
#include "KillTable.h"

namespace enemy_test {
namespace {

using EnemyControlTest = EnemyScene;

const EnemyKind& row(const char* name) {
    const EnemyKind* k = EnemyKinds::find(name);
    EXPECT_NE(k, nullptr) << name;
    return k ? *k : EnemyKinds::base();
}

TEST_F(EnemyControlTest, PatrolLimitsApplyOnlyWithExactlyTwoEntries) {
    struct Case {
        std::vector<float> limits;
        bool patrols;
    };
    const Case cases[] = {{{}, false}, {{-1.0f}, false}, {{-1.0f, 1.0f}, true}, {{-1.0f, 1.0f, 3.0f}, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.limits.size());
        TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.02f}, .speed = -2.0f, .limits = k.limits});
        frames(60);  // 1 s at 2 units a second, after the first frame makes it seen
        const float x = e->transform().position().x;
        if (k.patrols) {
            EXPECT_GE(x, -1.0f);
            EXPECT_LE(x, 1.0f);
        } else {
            EXPECT_NEAR(x, -2.0f * 59.0f / 60.0f, 0.1f);
            EXPECT_FALSE(facesRight(*e));  // never turned
        }
        EXPECT_EQ(e->enemyState, State::run);
        rt->destroy(&e->gameObject());
        frames(1);
    }
}

TEST_F(EnemyControlTest, AWalkerTurnsAtEachLimitItFaces) {
    TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.02f}, .speed = -2.0f, .limits = {-1.0f, 1.0f}});
    std::vector<float> turnsAt;
    bool right = facesRight(*e);
    for (int i = 0; i < 200; ++i) {
        frames(1);
        if (facesRight(*e) != right) {
            right = facesRight(*e);
            turnsAt.push_back(e->transform().position().x);
            EXPECT_EQ(e->enemyState, State::run);  // a turn ends within the frame
            EXPECT_EQ(e->animator->currentState(), "Run");
        }
    }
    ASSERT_GE(turnsAt.size(), 3u);
    EXPECT_FLOAT_EQ(turnsAt[0], -1.0f);
    EXPECT_FLOAT_EQ(turnsAt[1], 1.0f);
    EXPECT_FLOAT_EQ(turnsAt[2], -1.0f);
}

TEST_F(EnemyControlTest, UnseenEnemiesStandButAreStillClampedAndTurned) {
    struct Case {
        const char* name;
        float startX;
        float expectX;
        bool turned;
    };
    // Far off to the right, out of the camera's view, patrol line [25, 35], facing -x.
    const Case cases[] = {
        {"inside its line", 30.0f, 30.0f, false},
        {"left of its line, facing it", 20.0f, 25.0f, true},
        {"right of its line, facing away", 40.0f, 35.0f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TestKind* e = spawnEnemy(row("E1Control"), {.at = {k.startX, 0.02f}, .limits = {25.0f, 35.0f}});
        frames(30);
        EXPECT_FALSE(e->render->isVisible());
        EXPECT_FLOAT_EQ(e->transform().position().x, k.expectX);
        EXPECT_EQ(facesRight(*e), k.turned);
        rt->destroy(&e->gameObject());
        frames(1);
    }
    // Brought into view, it walks.
    TestKind* e = spawnEnemy(row("E1Control"), {.at = {30.0f, 0.02f}, .limits = {25.0f, 35.0f}});
    frames(2);
    cam->transform().setPosition({30.0f, 0.0f, -10.0f});
    frames(31);
    EXPECT_TRUE(e->render->isVisible());
    EXPECT_NEAR(e->transform().position().x, 30.0f - 2.0f * 30.0f / 60.0f, 0.05f);
}

TEST_F(EnemyControlTest, AContactTurnsItOnlyForAnUprightFaceAhead) {
    struct Case {
        const char* name;
        std::initializer_list<Vec2> points;  // relative to the enemy, which faces -x
        bool dead;
        bool turns;
    };
    const Case cases[] = {
        {"a face ahead", {{-0.4f, 0.1f}, {-0.4f, 0.6f}}, false, true},
        {"a face behind", {{0.4f, 0.1f}, {0.4f, 0.6f}}, false, false},
        {"two points at one spot", {{-0.4f, 0.1f}, {-0.4f, 0.1f}}, false, false},
        {"a slanted pair", {{-0.4f, 0.1f}, {-0.3f, 0.6f}}, false, false},
        {"one point ahead", {{-0.4f, 0.1f}}, false, false},
        {"a face ahead of a dead enemy", {{-0.4f, 0.1f}, {-0.4f, 0.6f}}, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.02f}, .state = State::idle});
        frames(1);
        if (k.dead) e->enemyState = State::die;
        const Vec2 at = e->transform().position().xy();
        eng::Collision2D c = contact(player, {});
        int i = 0;
        for (Vec2 p : k.points) c.contacts[static_cast<size_t>(i++)].point = at + p;
        c.contactCount = i;
        e->onContactBegin(c);
        EXPECT_EQ(facesRight(*e), k.turns);
        EXPECT_EQ(e->enemyState, k.turns ? State::run : (k.dead ? State::die : State::idle));
        rt->destroy(&e->gameObject());
        frames(1);
    }
}

TEST_F(EnemyControlTest, AStationaryEnemyBumpedAheadEndsRunningWithItsFacing) {
    TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.02f}, .speed = 0.0f, .state = State::idle});
    frames(1);
    const Vec2 at = e->transform().position().xy();
    e->onContactBegin(contact(player, {at + Vec2{-0.4f, 0.1f}, at + Vec2{-0.4f, 0.6f}}));
    EXPECT_FALSE(facesRight(*e));
    EXPECT_EQ(e->enemyState, State::run);
    EXPECT_EQ(e->animator->currentState(), "Run");
    frames(30);
    EXPECT_FLOAT_EQ(e->transform().position().x, at.x);
}

TEST_F(EnemyControlTest, AWalkerTurnsAboutAtWhatItWalksInto) {
    struct Case {
        const char* name;
        bool wall;  // else the player's side
    };
    const Case cases[] = {{"a wall", true}, {"the player's side", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        eng::GameObject* wall = nullptr;
        if (k.wall) wall = solid("Wall", "Ground", {-2.0f, 1.0f}, {0.5f, 2.0f});
        else player->transform().setPosition({-2.0f, 0.52f, 0.0f});
        TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.01f}});
        frames(90);
        EXPECT_TRUE(facesRight(*e));
        EXPECT_GT(e->transform().position().x, 0.0f);  // walked back past where it started
        rt->destroy(&e->gameObject());
        if (wall) rt->destroy(wall);
        frames(1);
    }
}

// --- The kill sequence ---

class KillTest : public EnemyScene, public ::testing::WithParamInterface<KillOutcome> {};

// The test kind carries a real kind's row and nothing else, so what it does is the base's
// sequence reading that row.
TEST_P(KillTest, RunsTheSharedSequenceWithTheRowsDifferences) {
    const KillOutcome k = GetParam();
    const EnemyKind& r = row(k.kind);
    frames(2);  // the player has started: hearts, score
    pc->isHit = k.blinking;
    // The cause stands to the left of the enemy, so a knock-back goes to +x.
    eng::GameObject* cause = rt->createObject("Cause");
    cause->transform().setPosition({-0.5f, 0.5f, 0.0f});
    eng::GameObject* thread = rt->createObject("Thread");
    const Vec2 enemyAt = k.cause == Cause::box ? Vec2{0.0f, 1.01f} : Vec2{0.0f, 0.01f};
    if (k.cause == Cause::box) {
        eng::GameObject* box = solid("Box", "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
        auto* bc = box->addComponent<game::BoxControl>();
        bc->box = box->getComponent<eng::BoxCollider2D>();
    }
    TestKind* e = spawnEnemy(r, {.at = enemyAt, .state = State::idle, .kinematic = r.release});
    e->thread = thread;
    pc->ObjObs.push_back(&e->gameObject());
    frames(5);
    const int hearts = pc->hp;
    const Vec2 v0 = e->rb2d->velocity;

    // Stomps and touches come through the player's own contact handling, as in a level.
    const Vec2 feet = player->transform().position().xy() - Vec2{0.0f, 0.5f};
    const Vec2 side = player->transform().position().xy() + Vec2{0.4f, 0.3f};
    switch (k.cause) {
        case Cause::stomp: pc->onContactBegin(contact(&e->gameObject(), {feet})); break;
        case Cause::bullet: e->hitBullet(&cause->transform(), 10.0f); break;
        case Cause::box: rt->find("Box")->getComponent<game::BoxControl>()->Break(); break;
        case Cause::blinkingTouch: pc->onContactBegin(contact(&e->gameObject(), {side})); break;
        default: FAIL() << "a cause this scene does not stage";
    }

    if (k.hurtsPlayer) {
        EXPECT_EQ(pc->hp, hearts - 1);
        EXPECT_EQ(e->enemyState, State::idle);
        EXPECT_EQ(pc->score, 0);
        EXPECT_EQ(sounds->killenemy->playCount(), 0);
        return;
    }
    const int boxPoints = k.cause == Cause::box ? game::BoxControl::kBreakPoints : 0;
    EXPECT_EQ(pc->hp, hearts);
    EXPECT_EQ(e->enemyState, State::die);
    EXPECT_EQ(e->gameObject().layer(), layer("die"));
    EXPECT_EQ(pc->score, k.points + boxPoints);
    EXPECT_EQ(popups(100), k.popups);
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(e->animator->currentState(), "Die");
    if (k.tossed) {
        // The stomping player stands to the left too (x = -6).
        EXPECT_FLOAT_EQ(e->rb2d->velocity.x, EnemyControl::kTossSide);
        EXPECT_FLOAT_EQ(e->rb2d->velocity.y, EnemyControl::kTossUp);
    } else {
        EXPECT_EQ(e->rb2d->velocity, v0);
    }
    if (k.releases) {
        EXPECT_EQ(e->rb2d->effectiveType(), eng::BodyType2D::Dynamic);
    }
    EXPECT_EQ(thread->destroyed(), k.threadGone);
    EXPECT_EQ(pc->ObjObs.empty(), k.leavesLists);
    pc->ObjObs.clear();  // the body is about to go

    // Dead bodies fall through everything; most kinds are removed once out of view.
    eng::GameObject* obj = &e->gameObject();
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        frames(1);
        gone = std::none_of(rt->objects().begin(), rt->objects().end(),
                            [obj](const auto& o) { return o.get() == obj; });
    }
    EXPECT_EQ(gone, k.removedOutOfView);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillTest, ::testing::ValuesIn(killLines({"E1Control", "E7Control", "E6Control"})),
                         [](const ::testing::TestParamInfo<KillOutcome>& info) { return killLineName(info.param); });

TEST_F(EnemyControlTest, AKillAtTheEnemysOwnXTossesItToTheRight) {
    TestKind* e = spawnEnemy(row("E1Control"), {.at = {2.0f, 0.02f}, .state = State::idle});
    eng::GameObject* cause = rt->createObject("Cause");
    cause->transform().setPosition({2.0f, 3.0f, 0.0f});
    frames(2);
    e->hitBullet(&cause->transform(), 10.0f);
    EXPECT_FLOAT_EQ(e->rb2d->velocity.x, EnemyControl::kTossSide);
    // And from the right, to the left.
    TestKind* f = spawnEnemy(row("E1Control"), {.at = {-2.0f, 0.02f}, .state = State::idle});
    frames(2);
    f->hitBullet(&cause->transform(), 10.0f);
    EXPECT_FLOAT_EQ(f->rb2d->velocity.x, -EnemyControl::kTossSide);
}

TEST_F(EnemyControlTest, ASecondKillOfADeadEnemyRunsTheSequenceAgain) {
    TestKind* e = spawnEnemy(row("E1Control"), {.at = {0.0f, 0.02f}, .state = State::idle});
    frames(2);
    e->hitBullet(&player->transform(), 10.0f);
    e->hitBullet(&player->transform(), 10.0f);
    EXPECT_EQ(pc->score, 2 * EnemyControl::kKillPoints);
    EXPECT_EQ(sounds->killenemy->playCount(), 2);
}

TEST_F(EnemyControlTest, TheBareBaseOnlyAwardsItsDie) {
    eng::GameObject* o = rt->createObject("Base");
    auto* e = o->addComponent<EnemyControl>();
    frames(2);
    e->hitUp(&player->transform(), 1.0f);
    e->hitBullet(&player->transform(), 10.0f);
    e->hit(&player->transform(), 1.0f);
    EXPECT_EQ(pc->score, 0);
    e->Die(&player->transform());
    EXPECT_EQ(pc->score, EnemyControl::kKillPoints);
    EXPECT_EQ(e->enemyState, State::idle);
    EXPECT_EQ(e->ParTrs, &o->transform());  // an empty pivot is the enemy itself
}

TEST(EnemyKindsTable, NamesTheNineKindsAndTheirAwards) {
    ASSERT_EQ(EnemyKinds::all().size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const EnemyKind& k = EnemyKinds::all()[i];
        EXPECT_EQ(std::string(k.name), "E" + std::to_string(i + 1) + "Control");
        EXPECT_EQ(k.diePoints, i == 0 ? 100 : 200) << k.name;
        EXPECT_EQ(k.removeWhenOutOfView, i != 5) << k.name;
    }
    // A name read at run time that is not in the table finds nothing; a kind's own lookup of a
    // misspelt name does not compile (EnemyKinds::row is evaluated while building).
    EXPECT_EQ(EnemyKinds::find("nobody"), nullptr);
    EXPECT_EQ(EnemyKinds::find("E6Control"), &EnemyKinds::all()[5]);
    static_assert(EnemyKinds::row("E6Control").switchDie && !EnemyKinds::row("E1Control").switchDie);
}

}  // namespace
}  // namespace enemy_test
