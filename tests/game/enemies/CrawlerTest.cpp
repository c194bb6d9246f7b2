// The crawler: once round a block each way with its probe on every corner in turn, one swing a
// frame, probing while unseen, dying with the ground it stood on, never swinging at the player,
// its kills, and its templates.
#include <algorithm>
#include <fstream>
#include <vector>

#include "CrawlerScene.h"
#include "KillTable.h"
#include "engine/physics/BoxCollider2D.h"

namespace enemy_test {
namespace {

using game::E3Control;
using CrawlerTest = CrawlerScene;

struct LoopCase {
    const char* name;
    bool right;
    const char* blockLayer;
    Vec2 start;                  // feet on the top face, walking toward the first corner
    std::vector<Vec2> corners;   // where the probe lands at each swing, in order
};

TEST_F(CrawlerTest, GoesOnceRoundABlockWithItsProbeOnEachCornerInTurn) {
    const LoopCase cases[] = {
        {"facing left, counter-clockwise", false, "Default", {0.3f, kTop},
         {{kLeft, kTop}, {kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}}},
        {"facing right, clockwise, on the crawlers' layer", true, "ground", {-0.3f, kTop},
         {{kRight, kTop}, {kRight, kBottom}, {kLeft, kBottom}, {kLeft, kTop}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        eng::GameObject* b = block(kBlockCenter, kBlockSize, k.blockLayer);
        E3Control* c = crawler(k.start, k.right);
        ASSERT_NE(c, nullptr);
        std::vector<Vec2> landed;
        int z = zOf(*c);
        for (int i = 0; i < 900 && landed.size() < k.corners.size(); ++i) {
            frames(1);
            const int now = zOf(*c);
            if (now != z) {
                // A quarter turn a frame at most, always the same way round.
                EXPECT_EQ((now - z + 360) % 360, 90) << "frame " << i;
                landed.push_back(probeOf(*c));
                z = now;
            }
            // The probe never strays from the block's outline.
            const Vec2 p = probeOf(*c);
            EXPECT_TRUE(p.x > kLeft - 0.05f && p.x < kRight + 0.05f && p.y > kBottom - 0.05f &&
                        p.y < kTop + 0.05f)
                << "frame " << i << " at " << p.x << ", " << p.y;
        }
        ASSERT_EQ(landed.size(), k.corners.size());
        for (size_t i = 0; i < landed.size(); ++i) {
            EXPECT_NEAR(landed[i].x, k.corners[i].x, 1e-5f) << "corner " << i;
            EXPECT_NEAR(landed[i].y, k.corners[i].y, 1e-5f) << "corner " << i;
        }
        // Back on top, upright, with its feet on the top face, still walking its way.
        EXPECT_EQ(zOf(*c), 0);
        EXPECT_NEAR(c->transform().position().y, kTop + kFeetBelow, 1e-5f);
        EXPECT_EQ(c->enemyState, State::run);
        EXPECT_EQ(c->animator->currentState(), "Run");
        const float x = c->transform().position().x;
        frames(10);
        EXPECT_EQ(c->transform().position().x < x, !k.right);
        rt->destroy(&c->gameObject());
        rt->destroy(b);
        frames(1);
    }
}

TEST_F(CrawlerTest, OutOfViewItStandsButKeepsProbing) {
    // Far right of the camera's view: the block's box is x in [29, 31], y in [1.5, 3.5].
    struct Case {
        const char* name;
        float shiftTo;  // then its feet are put here, 0 to leave it
        int swings;     // quarter turns in the whole wait
    };
    const Case cases[] = {
        {"standing on its face", 0.0f, 0},
        {"its probe pushed past the edge", 29.0f + 0.40625f - 0.1f, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        eng::GameObject* b = block({30.0f, 2.5f});
        E3Control* c = crawler({30.3f, kTop});
        frames(5);
        if (k.shiftTo != 0.0f) c->transform().setPosition({k.shiftTo, kTop + kFeetBelow, 0.0f});
        const float x = c->transform().position().x;
        frames(40);
        EXPECT_FALSE(c->render->isVisible());
        EXPECT_EQ(zOf(*c), 90 * k.swings);
        if (k.swings) {
            // Swung onto the left face with its probe on the top-left corner, and stays there.
            EXPECT_NEAR(probeOf(*c).x, 29.0f, 1e-5f);
            EXPECT_NEAR(probeOf(*c).y, kTop, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(c->transform().position().x, x);
        }
        // Its probe has taken the block as its ground: the block going kills it.
        rt->destroy(b);
        frames(2);
        EXPECT_EQ(c->enemyState, State::die);
        rt->destroy(&c->gameObject());
        frames(1);
    }
}

TEST_F(CrawlerTest, ABlockGoingKillsOnlyTheCrawlersStillOnIt) {
    // Two crawlers share a wide block; one is removed first, one walks off onto another block.
    eng::GameObject* shared = block({0.0f, 2.5f}, {6.0f, 2.0f});
    block({-8.0f, 2.5f});
    E3Control* gone = crawler({2.0f, kTop});
    E3Control* stays = crawler({-1.0f, kTop});
    E3Control* moved = crawler({-2.0f, kTop});
    for (E3Control* c : {gone, stays, moved}) c->speed = 0.0f;
    frames(2);
    rt->destroy(&gone->gameObject());
    frames(1);
    // Put on the other block, its probe takes that block as its ground.
    moved->transform().setPosition({-8.0f, kTop + kFeetBelow, 0.0f});
    frames(1);
    rt->destroy(shared);
    frames(2);
    EXPECT_EQ(stays->enemyState, State::die);
    EXPECT_EQ(moved->enemyState, State::run);
    EXPECT_EQ(pc->score, 200);
    // The scene then goes down with a crawler still standing on a block.
}

TEST_F(CrawlerTest, SwingsAtAWallAheadButNeverAtThePlayer) {
    struct Case {
        const char* name;
        bool player;                         // else a wall
        std::initializer_list<Vec2> points;  // relative to the crawler, which faces -x
        bool dead;
        bool swings;
    };
    const Case cases[] = {
        {"a wall ahead", false, {{-0.6f, 0.1f}, {-0.6f, 0.4f}}, false, true},
        {"the player ahead", true, {{-0.6f, 0.1f}, {-0.6f, 0.4f}}, false, false},
        {"a wall behind", false, {{0.6f, 0.1f}, {0.6f, 0.4f}}, false, false},
        {"a slanted pair", false, {{-0.6f, 0.1f}, {-0.5f, 0.4f}}, false, false},
        {"two points at one spot", false, {{-0.6f, 0.1f}, {-0.6f, 0.1f}}, false, false},
        {"a wall ahead of a dead crawler", false, {{-0.6f, 0.1f}, {-0.6f, 0.4f}}, true, false},
    };
    eng::GameObject* b = block();
    eng::GameObject* wall = solid("Wall", "Ground", {-3.0f, 2.5f}, {0.5f, 2.0f});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        E3Control* c = crawler({0.0f, kTop});
        c->speed = 0.0f;
        frames(2);  // it has probed: the block is its ground
        if (k.dead) c->enemyState = State::die;
        const Vec2 at = c->transform().position().xy();
        eng::Collision2D hitBy = contact(k.player ? player : wall, {});
        int i = 0;
        for (Vec2 p : k.points) hitBy.contacts[static_cast<size_t>(i++)].point = at + p;
        hitBy.contactCount = i;
        c->onContactBegin(hitBy);
        EXPECT_EQ(zOf(*c), k.swings ? 90 : 0);
        if (k.swings) {
            // Over the corner of the block it stands on, not of what it bumped.
            EXPECT_NEAR(probeOf(*c).x, kLeft, 1e-5f);
            EXPECT_NEAR(probeOf(*c).y, kTop, 1e-5f);
        }
        rt->destroy(&c->gameObject());
        frames(1);
    }
    rt->destroy(b);
}

TEST_F(CrawlerTest, WalkingIntoThePlayerMakesNoSwing) {
    // On the floor, walking left into the player standing at x = -6.
    E3Control* c = crawler({-4.0f, 0.0f});
    frames(120);
    EXPECT_EQ(zOf(*c), 0);
    EXPECT_EQ(c->enemyState, State::run);
    EXPECT_LT(pc->hp, 3);  // the touch hurt the player instead
}

// --- Kills ---

class CrawlerKillTest : public CrawlerScene, public ::testing::WithParamInterface<KillOutcome> {};

TEST_P(CrawlerKillTest, DiesOrHurtsThePlayer) {
    const KillOutcome k = GetParam();
    frames(2);
    eng::GameObject* box = place("Box", {0.0f, 0.5f});
    // Facing right, standing still on the box's top, left of its centre.
    E3Control* c = crawler({-0.2f, 1.0f}, true);
    c->speed = 0.0f;
    eng::GameObject* bullet = rt->createObject("Bullet");
    bullet->transform().setPosition({3.0f, 1.2f, 0.0f});
    frames(3);
    pc->isHit = k.blinking;
    const int hearts = pc->hp;
    const float y0 = c->transform().position().y;

    const Vec2 feet = player->transform().position().xy() - Vec2{0.0f, 0.5f};
    const Vec2 side = player->transform().position().xy() + Vec2{0.4f, 0.3f};
    switch (k.cause) {
        case Cause::stomp: pc->onContactBegin(contact(&c->gameObject(), {feet})); break;
        case Cause::touch: c->hit(&player->transform(), 1.0f); break;
        case Cause::bullet: c->hitBullet(&bullet->transform(), 10.0f); break;
        case Cause::blinkingTouch: pc->onContactBegin(contact(&c->gameObject(), {side})); break;
        case Cause::box: box->getComponent<game::BoxControl>()->Break(); break;
        case Cause::groundGoes:
            rt->destroy(box);
            frames(1);  // the box goes at the end of this frame...
            EXPECT_EQ(c->enemyState, State::run);
            frames(1);  // ...and the crawler notices in the next
            break;
    }
    const int boxPoints = k.cause == Cause::box ? game::BoxControl::kBreakPoints : 0;
    if (k.hurtsPlayer) {
        EXPECT_EQ(pc->hp, hearts - 1);
        EXPECT_EQ(c->enemyState, State::run);
        EXPECT_EQ(c->gameObject().layer(), layer("enemy"));
        EXPECT_EQ(pc->score, 0);
        EXPECT_EQ(sounds->killenemy->playCount(), 0);
        return;
    }
    EXPECT_EQ(pc->hp, hearts);
    EXPECT_EQ(c->enemyState, State::die);
    EXPECT_EQ(c->gameObject().layer(), layer("die"));
    EXPECT_EQ(c->animator->currentState(), "Die");
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(pc->score, k.points + boxPoints);
    EXPECT_EQ(popups(100), k.popups);
    // The crawler stands right of the player and left of the box's centre: a bullet (from its
    // right) and the box toss it left, everything else right.
    const bool fromRight = k.cause == Cause::bullet || k.cause == Cause::box;
    EXPECT_FLOAT_EQ(c->rb2d->velocity.x, (fromRight ? -1.0f : 1.0f) * EnemyControl::kTossSide);
    EXPECT_FLOAT_EQ(c->rb2d->velocity.y, EnemyControl::kTossUp);
    EXPECT_EQ(c->rb2d->effectiveType() == eng::BodyType2D::Dynamic, k.releases);
    // Let go, the body falls, tipping along its flight, and dies only once.
    frames(60);
    EXPECT_LT(c->transform().position().y, y0);
    EXPECT_EQ(zOf(*c) != 0, k.tilts);
    EXPECT_EQ(sounds->killenemy->playCount(), 1);
    EXPECT_EQ(pc->score, k.points + boxPoints);
}

INSTANTIATE_TEST_SUITE_P(Causes, CrawlerKillTest, ::testing::ValuesIn(killLines({"E3Control"})),
                         [](const ::testing::TestParamInfo<KillOutcome>& info) { return killLineName(info.param); });

// --- Templates ---

TEST_F(CrawlerTest, TheCrawlerTemplateMatchesItsDrawing) {
    std::ifstream in(std::string(TR_SOURCE_ASSETS) + "/art/enemies/frames.json");
    ASSERT_TRUE(in);
    const eng::Json art = eng::Json::parse(in)["kinds"]["e3"];
    const float ppu = 64.0f;

    E3Control* c = crawler({0.0f, 5.0f});
    ASSERT_NE(c, nullptr);
    eng::GameObject& o = c->gameObject();
    EXPECT_EQ(o.tag, "Enemy");
    EXPECT_EQ(o.layer(), layer("enemy"));  // where a breaking box looks for what it crushes
    EXPECT_EQ(c->enemyState, State::run);
    EXPECT_LT(c->speed, 0.0f);  // walks the way it faces
    EXPECT_EQ(c->render, o.getComponent<eng::Renderer>());
    EXPECT_EQ(c->animator, o.getComponent<eng::Animator>());
    ASSERT_EQ(c->rb2d, o.getComponent<eng::Rigidbody2D>());
    EXPECT_EQ(c->rb2d->effectiveType(), eng::BodyType2D::Kinematic);
    ASSERT_NE(c->trs, nullptr);
    EXPECT_EQ(c->trs->parent(), &o.transform());

    // The box and the probe as drawn, mirrored because the drawing faces +x; the probe is at
    // the feet, on the line the box stands on.
    auto* box = o.getComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, art["box"][2].get<float>() / ppu);
    EXPECT_FLOAT_EQ(box->size.y, art["box"][3].get<float>() / ppu);
    const float pivotX = art["pivot"][0].get<float>();
    const float pivotY = art["pivot"][1].get<float>();
    const float boxCenterX = art["box"][0].get<float>() + art["box"][2].get<float>() / 2.0f;
    const float boxBottom = art["box"][1].get<float>() + art["box"][3].get<float>();
    EXPECT_FLOAT_EQ(box->offset.x, -(boxCenterX - pivotX) / ppu);
    EXPECT_FLOAT_EQ(box->offset.y - box->size.y / 2.0f, c->trs->localPosition().y + (pivotY - boxBottom) / ppu);
    EXPECT_FLOAT_EQ(c->trs->localPosition().y, -kFeetBelow + art["probe_point"]["offset"][1].get<float>());
    EXPECT_NEAR(c->trs->localPosition().x, -art["probe_point"]["offset"][0].get<float>(), 1e-3f);

    // The states its code plays.
    frames(1);
    EXPECT_EQ(c->animator->currentState(), "Run");
    c->play("Die");
    EXPECT_EQ(c->animator->currentState(), "Die");
}

TEST_F(CrawlerTest, TheCrawlerBlockIsGroundOnTheCrawlersLayer) {
    eng::GameObject* b = place("CrawlerBlock", {0.0f, 2.5f});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag, "Ground");
    EXPECT_EQ(b->layer(), layer("ground"));
    EXPECT_EQ(b->getComponent<eng::Rigidbody2D>(), nullptr);  // static
    ASSERT_NE(b->getComponent<eng::BoxCollider2D>(), nullptr);
    // A crawler put on it goes round it.
    const eng::Bounds2D box = b->getComponent<eng::BoxCollider2D>()->bounds();
    E3Control* c = crawler({box.min.x + 0.5f, box.max.y});
    frames(30);
    EXPECT_EQ(zOf(*c), 90);
    EXPECT_NEAR(probeOf(*c).x, box.min.x, 0.05f);
}

}  // namespace
}  // namespace enemy_test
