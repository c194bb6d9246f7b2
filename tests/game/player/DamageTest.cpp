// Stomps and hurts, the blink and its invulnerability, hearts, death boxes, checkpoints and the
// continue offer that comes once.
#include "EnemyProbe.h"
#include "PlayerScene.h"
#include "game/screens/UIControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/screens/SavedState.h"

namespace player_test {
namespace {

class DamageTest : public PlayerScene {
public:
    void SetUp() override {
        PlayerScene::SetUp();
        eng::GameObject* hud = rt->createObject("HUD");
        hud->setActive(false);
        ui = hud->addComponent<game::UIControl>();
        rt->createObject("Panel", &hud->transform());  // the HUD's first child holds banners
        ui->Hs = rt->createObject("Hs", &hud->transform());
        ui->GO = rt->createObject("GO", &hud->transform());
        ui->Hs->setActive(false);
        ui->GO->setActive(false);
        ui->sprHp = {"full", "empty"};
        for (int i = 0; i < 4; ++i)
            ui->imagesHp.push_back(rt->createObject("heart" + std::to_string(i), &hud->transform())->addComponent<eng::Image>());
        hud->setActive(true);
        ground();
        spawnPlayer({0.0f, 0.6f});
        settle();
    }
    int fullHearts() const {
        int n = 0;
        for (auto* img : ui->imagesHp) n += img->sprite == "full";
        return n;
    }
    /// What the enemy heard and what it cost: a stomp is one `hitUp` and no heart lost;
    /// anything else leaves the enemy unasked and costs a heart.
    void expectStompedOrHurt(const EnemyProbe& probe, bool stomp) const {
        if (stomp) {
            ASSERT_EQ(probe.calls.size(), 1u);
            EXPECT_EQ(probe.calls[0].op, "hitUp");
            EXPECT_EQ(pc->hp, 3);
        } else {
            EXPECT_TRUE(probe.calls.empty());
            EXPECT_EQ(pc->hp, 2);
        }
    }
    game::UIControl* ui = nullptr;
};

TEST_F(DamageTest, StompOrHurtByContactShape) {
    struct Case {
        const char* name;
        std::initializer_list<Vec2> points;  // relative to the character
        bool stomp;
    };
    const Case cases[] = {
        {"one point under the feet", {{0.0f, -0.5f}}, true},
        {"one point at 0.145", {{0.0f, 0.145f}}, false},
        {"two level points under the feet", {{-0.3f, -0.5f}, {0.3f, -0.5f}}, true},
        {"two points at different heights, no sweep meets the top", {{0.4f, -0.2f}, {0.4f, 0.2f}}, false},
    };
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    frames(1);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        pc->hp = 3;
        pc->isHit = false;
        pc->OnIdle();
        pc->move = 0;
        body().velocity = {0.0f, -2.0f};
        std::vector<Vec2> abs;
        for (Vec2 p : k.points) abs.push_back(p + pos().xy());
        eng::Collision2D c = contact(enemy, {});
        c.contactCount = static_cast<int>(abs.size());
        for (size_t i = 0; i < abs.size(); ++i) c.contacts[i] = {abs[i], {0.0f, 1.0f}, 0.0f};
        pc->onContactBegin(c);
        if (k.stomp) {
            EXPECT_EQ(pc->hp, 3);
            EXPECT_FLOAT_EQ(body().velocity.y, kJump * 2.5f / 3.0f);
            EXPECT_EQ(body().velocity.x, 0.0f);  // no direction held: straight up
            EXPECT_TRUE(pc->isDouble);
            EXPECT_FALSE(pc->isGround);
        } else {
            EXPECT_EQ(pc->hp, 2);
            EXPECT_EQ(pc->playerState, PlayerState::hit);
            EXPECT_EQ(player->layer(), layer("hit"));
            EXPECT_FLOAT_EQ(body().velocity.x, -kSpeed);  // thrown back against the facing
        }
    }
}

TEST_F(DamageTest, TheEnemyHearsAStompOrTheBlinkingCharactersTouch) {
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    auto* probe = enemy->addComponent<EnemyProbe>();
    frames(1);
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.0f, -0.5f}}));
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].op, "hitUp");
    EXPECT_EQ(probe->calls[0].by, &player->transform());
    EXPECT_EQ(probe->calls[0].damage, 1.0f);
    pc->isHit = true;
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.4f, 0.2f}}));
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[1].op, "Die");
    EXPECT_EQ(pc->hp, 3);
}

TEST_F(DamageTest, OnAnEnemysCornerTheSweepsDecideWithTheVerticalSpeed) {
    // Two points at different heights: only a sweep that meets the enemy's top face makes it a
    // stomp, and a sweep from the step before counts only while not rising.
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    auto* probe = enemy->addComponent<EnemyProbe>();
    frames(1);
    for (float vy : {-3.0f, 3.0f}) {
        SCOPED_TRACE(vy);
        probe->calls.clear();
        pc->hp = 3;
        pc->isHit = false;
        pc->lasPos = {4.5f, 2.0f};
        player->transform().setPosition({4.5f, 1.515f, 0.0f});
        body().velocity = {0.0f, vy};
        pc->onContactBegin(contact(enemy, {{4.5f, 1.0f}, {4.6f, 1.01f}}));
        expectStompedOrHurt(*probe, vy < 0.0f);
    }
}

TEST_F(DamageTest, WhenTheSweepFromTheStepBeforeMeetsNothingTheOtherDecidesAtAnySpeed) {
    // An enemy floating at (5, 5), its top at 5.5, with nothing above it. A sweep that starts
    // inside it does not see it, so one from inside going up meets nothing at all.
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 5.0f}, {1.0f, 1.0f});
    auto* probe = enemy->addComponent<EnemyProbe>();
    frames(1);
    struct Case {
        const char* name;
        Vec2 before;  // lasPos
        Vec2 now;     // the character's position
        float vy;
        bool stomp;
    };
    const Case cases[] = {
        {"the first misses, the second meets the top, rising", {5.0f, 4.8f}, {5.0f, 6.015f}, 3.0f, true},
        {"the first misses, the second meets the top, falling", {5.0f, 4.8f}, {5.0f, 6.015f}, -3.0f, true},
        {"both miss", {5.0f, 4.8f}, {5.0f, 4.9f}, -3.0f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        probe->calls.clear();
        pc->hp = 3;
        pc->isHit = false;
        pc->OnIdle();
        pc->lasPos = k.before;
        player->transform().setPosition({k.now.x, k.now.y, 0.0f});
        body().velocity = {0.0f, k.vy};
        // Two points at different heights: only the sweeps can make it a stomp.
        pc->onContactBegin(contact(enemy, {{4.6f, 5.5f}, {4.7f, 5.51f}}));
        expectStompedOrHurt(*probe, k.stomp);
    }
}

TEST_F(DamageTest, RealContactsStompFromAboveAndHurtFromTheSide) {
    struct Case {
        const char* name;
        Vec2 start;  // where the character is put, the enemy standing at x = 5
        bool runRight;
        bool stomp;
    };
    const Case cases[] = {
        {"dropped onto it", {5.0f, 3.0f}, false, true},
        {"running into it", {3.0f, 0.52f}, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        rt->registry().add<EnemyProbe>("EnemyProbe");
        eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
        enemy->setLayer(layer("enemy"));
        auto* probe = enemy->addComponent<EnemyProbe>();
        player->transform().setPosition({k.start.x, k.start.y, 0.0f});
        if (k.runRight) input->keyEvent(eng::Key::Right, true);
        for (int i = 0; i < 90 && probe->calls.empty() && pc->hp == 3; ++i) frames(1);
        input->keyEvent(eng::Key::Right, false);
        expectStompedOrHurt(*probe, k.stomp);
        if (k.stomp) EXPECT_GT(body().velocity.y, 0.0f);
        else EXPECT_EQ(pc->playerState, PlayerState::hit);
        TearDown();
    }
}

TEST_F(DamageTest, AStompWhileRunningRecoilsAgainstTheFacing) {
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    frames(1);
    pc->move = 1;
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.0f, -0.5f}}));
    EXPECT_FLOAT_EQ(body().velocity.x, -kSpeed);
}

TEST_F(DamageTest, AHitBlinksFortyTimesAndProtectsUntilTheBlinkEnds) {
    pc->Hit();
    EXPECT_TRUE(pc->isHit);
    EXPECT_EQ(pc->hp, 2);
    EXPECT_EQ(fullHearts(), 2);
    // Protected: a second hit in the same moment costs nothing.
    pc->Hit();
    EXPECT_EQ(pc->hp, 2);

    // The end of "Hit" (0.5 s) puts the character on foot and starts the blink.
    int hiddenFrames = 0;
    int frame = 0;
    for (; frame < 200 && pc->isHit; ++frame) {
        frames(1);
        hiddenFrames += !pc->ren->enabled();
    }
    EXPECT_NE(pc->playerState, PlayerState::hit);
    EXPECT_GT(hiddenFrames, 20);
    // 0.5 s of "Hit", then 40 waits of 0.03 s, each of which lasts two frames at 60 a second.
    EXPECT_NEAR(frame / 60.0f, 0.5f + 40 * 2 / 60.0f, 0.04f);
    EXPECT_TRUE(pc->ren->enabled());
    EXPECT_EQ(player->layer(), layer("player"));
    pc->Hit();
    EXPECT_EQ(pc->hp, 1);
}

TEST_F(DamageTest, HurtingTriggerIsHarmlessWhileBlinking) {
    eng::GameObject* spikes = trigger("Spikes", "hitplay", {10.0f, 0.5f});
    pc->isHit = true;
    pc->onTriggerEnter(*spikes->getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(pc->hp, 3);
    pc->isHit = false;
    pc->onTriggerEnter(*spikes->getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(pc->hp, 2);
}

TEST_F(DamageTest, RunningIntoAnEnemyWhileBlinkingCostsNoHeart) {
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    frames(1);
    pc->isHit = true;
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.4f, 0.2f}}));
    EXPECT_EQ(pc->hp, 3);
    EXPECT_NE(pc->playerState, PlayerState::hit);
}

TEST_F(DamageTest, ADeathBoxCostsAHeartEvenWhileBlinkingAndRespawnsAtTheCheckpoint) {
    eng::GameObject* box = solid("Pit", "diebox", {20.0f, -5.0f}, {4.0f, 1.0f});
    eng::GameObject* flag = trigger("Flag", "checkpoint", {6.0f, 1.0f});
    const Vec2 onScreen = cam->worldToScreen({6.0f, 1.0f, 0.0f});
    pc->onTriggerEnter(*flag->getComponent<eng::BoxCollider2D>());
    EXPECT_EQ(pc->checkpointPos, (Vec2{6.0f, 1.0f}));
    pc->onTriggerEnter(*flag->getComponent<eng::BoxCollider2D>());  // a second step, same frame
    frames(1);
    EXPECT_EQ(rt->find("Flag"), nullptr);  // each checkpoint works once
    const auto banners = rt->findWithTag("banner");
    ASSERT_EQ(banners.size(), 1u);
    // Placed where the flag is on screen.
    auto* rect = banners[0]->getComponent<eng::UIRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition, onScreen);
    EXPECT_GT(onScreen.x, 640.0f + 5.0f * 64.0f);

    pc->isHit = true;
    player->transform().setPosition({20.0f, -4.0f, 0.0f});
    pc->onContactStay(contact(box, {{20.0f, -4.5f}}));
    EXPECT_EQ(pc->hp, 2);
    EXPECT_EQ(pos().xy(), (Vec2{6.0f, 1.0f}));
    EXPECT_NE(pc->playerState, PlayerState::hit);  // at once back on foot, blinking
    EXPECT_TRUE(pc->isHit);
    EXPECT_EQ(cam->transform().position().xy(), (Vec2{6.0f, 1.0f}));
}

TEST_F(DamageTest, TheLastHeartInADeathBoxWaitsForTheContinueOffer) {
    eng::GameObject* box = solid("Pit", "diebox", {20.0f, -5.0f}, {4.0f, 1.0f});
    pc->hp = 1;
    pc->onContactStay(contact(box, {{20.0f, -4.5f}}));
    EXPECT_EQ(pc->playerState, PlayerState::wait);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(player->layer(), layer("die"));
    EXPECT_TRUE(ui->Hs->activeSelf());
    EXPECT_FALSE(ui->GO->activeSelf());
}

TEST_F(DamageTest, TheContinueOfferComesOnceThenTheRunIsLost) {
    store->setInt("coin", 7);
    pc->Coin(12);
    pc->hp = 1;
    pc->Hit();
    EXPECT_EQ(pc->playerState, PlayerState::die);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(ui->Hs->activeSelf());
    EXPECT_TRUE(pc->isHS);

    pc->HSFun();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(ui->Hs->activeSelf());
    EXPECT_EQ(pc->hp, 1);
    EXPECT_EQ(fullHearts(), 1);
    EXPECT_EQ(pos().xy(), pc->checkpointPos);
    EXPECT_TRUE(pc->isHit);
    EXPECT_EQ(store->getInt("coin"), 7);

    pc->isHit = false;
    pc->Hit();
    EXPECT_FALSE(ui->Hs->activeSelf());
    EXPECT_TRUE(ui->GO->activeSelf());
    EXPECT_EQ(store->getInt("coin"), 12);
    eng::Json report;
    pc->report(report);
    EXPECT_EQ(report["player"]["lost"], true);
    EXPECT_EQ(report["player"]["won"], false);
    EXPECT_EQ(report["player"]["hp"], 0);
}

TEST_F(DamageTest, DecliningTheOfferLosesTheRunAndSavesOnlyTheBalance) {
    store->setInt("selectlevel", 4);
    store->setInt("unlocklevel", 4);
    pc->Coin(30);
    pc->hp = 1;
    pc->Hit();
    pc->CloseHS();
    EXPECT_TRUE(ui->GO->activeSelf());
    EXPECT_FALSE(ui->Hs->activeSelf());
    EXPECT_EQ(store->getInt("coin"), 30);
    EXPECT_EQ(store->getInt("selectlevel"), 4);
    EXPECT_EQ(store->getInt("unlocklevel"), 4);
    EXPECT_FALSE(store->hasKey(game::levelRecordKey(4)));
}

// --- A won run is over ---

TEST_F(DamageTest, AWonCharacterIsLeftAloneByEnemiesHitsPickupsAndItsOwnClips) {
    store->setInt("selectlevel", 1);
    store->setInt("unlocklevel", 1);
    eng::GameObject* flag = solid("Goal", "win", {30.0f, 1.0f}, {1.0f, 2.0f});
    eng::GameObject* enemy = solid("Enemy", "Enemy", {5.0f, 0.5f}, {1.0f, 1.0f});
    auto* probe = enemy->addComponent<EnemyProbe>();
    eng::GameObject* pit = solid("Pit", "diebox", {20.0f, -5.0f}, {4.0f, 1.0f});
    eng::GameObject* coin = trigger("Coin", "coin", {8.0f, 0.6f});
    eng::GameObject* spikes = trigger("Spikes", "hitplay", {9.0f, 0.6f});
    frames(1);
    pc->Coin(40);
    pc->onContactStay(contact(flag, {pos().xy()}));
    ASSERT_EQ(pc->playerState, PlayerState::die);
    const auto keysAfterWin = store->writtenKeys();
    const int unlockAfterWin = store->getInt("unlocklevel");

    // A walker runs into its side, the thrower's nut or a guarded stomp calls Hit, the
    // character lands in a death box and on spikes: no heart goes, the state stays.
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.4f, 0.2f}}));
    pc->onContactBegin(contact(enemy, {pos().xy() + Vec2{0.0f, -0.5f}}));
    pc->Hit();
    pc->onContactStay(contact(pit, {{20.0f, -4.5f}}));
    pc->onTriggerEnter(*spikes->getComponent<eng::BoxCollider2D>());
    pc->onTriggerEnter(*coin->getComponent<eng::BoxCollider2D>());
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(pc->hp, 3);
    EXPECT_EQ(pc->Coin(), 40);
    // The clips that end a hit or a wall jump do not put it back on foot either.
    pc->OutHit();
    pc->OutJumpOut();
    pc->OnJump();
    EXPECT_EQ(pc->playerState, PlayerState::die);
    EXPECT_EQ(player->layer(), layer("enemy"));
    // Points after the save are not earned; nothing saved changes.
    const int score = pc->Score();
    pc->AddScore(100, pos());
    EXPECT_EQ(pc->Score(), score);
    frames(120);
    EXPECT_EQ(pc->playerState, PlayerState::die);
    EXPECT_EQ(player->layer(), layer("enemy"));
    EXPECT_EQ(store->writtenKeys(), keysAfterWin);
    EXPECT_EQ(store->getInt("unlocklevel"), unlockAfterWin);
    EXPECT_EQ(store->getInt("coin"), 40);
}

TEST_F(DamageTest, AWinWhileBlinkingKeepsTheWonLayerWhenTheBlinkEnds) {
    eng::GameObject* flag = solid("Goal", "win", {30.0f, 1.0f}, {1.0f, 2.0f});
    pc->Hit();
    ASSERT_EQ(pc->playerState, PlayerState::hit);
    pc->onContactStay(contact(flag, {pos().xy()}));
    frames(150);  // the "Hit" clip ends and the blink runs out
    EXPECT_EQ(pc->playerState, PlayerState::die);
    EXPECT_EQ(player->layer(), layer("enemy"));
    EXPECT_FALSE(pc->isHit);
}

// --- A hit ends a wall clamp ---

TEST_F(DamageTest, AHitOrARespawnWhileClampedForgetsTheWall) {
    for (bool respawn : {false, true}) {
        SCOPED_TRACE(respawn ? "respawn" : "hit");
        pc->isHit = false;
        pc->hp = 3;
        pc->OnIdle();
        eng::GameObject* wall = solid("Wall", "Ground", {pos().x + 1.0f, 5.0f}, {1.0f, 8.0f});
        pc->OnClamp(wall);
        ASSERT_EQ(pc->playerState, PlayerState::clamp);
        if (respawn) pc->GoToCheckPoint();
        else pc->Hit();
        EXPECT_TRUE(pc->ObjClamp.empty());
        EXPECT_EQ(body().gravityScale, 1.0f);
        // Back on foot and falling against the same wall clamps afresh instead of standing on it.
        pc->isHit = true;
        pc->OnIdle();
        pc->isGround = false;
        body().velocity = {0.0f, -1.0f};
        const float faceX = pos().x + 0.5f;
        pc->onContactBegin(contact(wall, {{faceX, pos().y - 0.2f}, {faceX, pos().y + 0.2f}}, {-1.0f, 0.0f}));
        EXPECT_EQ(pc->playerState, PlayerState::clamp);
        pc->OutClamp();
        rt->destroy(wall);
        frames(1);
    }
}

// --- Death boxes ---

TEST_F(DamageTest, TwoDeathBoxesTouchedInOneStepCostOneHeart) {
    eng::GameObject* a = solid("PitA", "diebox", {20.0f, -5.0f}, {4.0f, 1.0f});
    eng::GameObject* b = solid("PitB", "diebox", {24.0f, -5.0f}, {4.0f, 1.0f});
    pc->fixedUpdate();
    pc->onContactStay(contact(a, {{21.9f, -4.5f}}));
    pc->onContactStay(contact(b, {{22.1f, -4.5f}}));
    EXPECT_EQ(pc->hp, 2);
    // The next step is a new fall.
    pc->fixedUpdate();
    pc->onContactStay(contact(a, {{21.9f, -4.5f}}));
    EXPECT_EQ(pc->hp, 1);
}

}  // namespace
}  // namespace player_test
