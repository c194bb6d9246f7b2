// Shooting from the stock of bullets, bullet pickups, coins, stars, the counters' texts, the
// pooled score popups, and what a win and a loss save.
#include "EnemyProbe.h"
#include "PlayerScene.h"
#include "game/screens/UIControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/BulletPlayer.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/screens/SavedState.h"
#include "game/services/AudioControl.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <limits>

namespace player_test {
namespace {

// Runs the character against a HUD built in code and an in-memory store, then compares counters,
// texts and saved values after each event. SetUp() makes the HUD and the ground but not the
// character: a test first writes the stored values it needs and then calls start(), since the
// balance and the level record are taken up from there. Most pickups go straight to
// onTriggerEnter() through col(), while the bullet tests let physics run. Some tests call SetUp()
// and TearDown() again for each case, which replaces the runtime and with it the pointers taken
// from it.
class PickupsTest : public PlayerScene {
public:
    void SetUp() override {
        PlayerScene::SetUp();
        eng::GameObject* hud = rt->createObject("HUD");
        // The HUD stays inactive until its references are filled in, so that UIControl starts with
        // all of them in place.
        hud->setActive(false);
        ui = hud->addComponent<game::UIControl>();
        auto text = [&](const char* name) {
            return rt->createObject(name, &hud->transform())->addComponent<eng::Text>();
        };
        ui->txtCoin = text("coin");
        ui->txtScore = text("score");
        ui->txtStar = text("star");
        ui->txtBullet = text("bullet");
        ui->txtScoreWin = text("scoreWin");
        ui->txtGoldWin = text("goldWin");
        ui->txtBestScore = text("best");
        ui->txtScoreLose = text("scoreLose");
        ui->txtGoldLose = text("goldLose");
        ui->Win = rt->createObject("Win", &hud->transform());
        // The win popup must begin switched off, because the tests read its active flag as the
        // sign that the level was won.
        ui->Win->setActive(false);
        // Index 0 is the unlit picture and index 1 the lit one.
        ui->sprStar = {"star_off", "star_on"};
        for (int i = 0; i < 3; ++i) {
            auto* img = rt->createObject("winStar" + std::to_string(i), &ui->Win->transform())->addComponent<eng::Image>();
            img->sprite = "star_off";
            ui->starWin.push_back(img);
        }
        hud->setActive(true);
        ground();
    }
    void start() {
        spawnPlayer({0.0f, 0.6f});
        // The popups' parent is an object of this scene, not part of the character, so it is set
        // here, before a test can add any score.
        pc->canvasScore = &rt->createObject("Popups")->transform();
        settle();
    }
    int count(const std::string& name) const {
        int n = 0;
        // Destroyed objects can still be in the runtime's list and are left out. Inactive ones
        // count, so a parked popup is included.
        for (const auto& o : rt->objects()) n += o->name == name && !o->destroyed();
        return n;
    }
    // The object must carry a box collider, as those made by trigger() do.
    static eng::Collider2D& col(eng::GameObject* o) { return *o->getComponent<eng::BoxCollider2D>(); }
    game::UIControl* ui = nullptr;
};

// --- Shooting ---

TEST_F(PickupsTest, ThreeShotsThenAnEmptyStockDoesNothing) {
    eng::GameObject* audio = rt->createObject("Audio");
    auto* sounds = audio->addComponent<game::AudioControl>();
    sounds->fireBall = audio->addComponent<eng::AudioSource>();
    start();
    // The stock starts at three. No frame runs between the shots, so all three bullets still exist
    // when they are counted.
    for (int i = 0; i < 3; ++i) pc->CallBullet();
    EXPECT_EQ(sounds->fireBall->playCount(), 3);
    EXPECT_EQ(pc->countBl, 0);
    EXPECT_EQ(ui->txtBullet->text, "0/3");
    EXPECT_EQ(count("PlayerBullet"), 3);
    // A marker text shows that a shot from an empty stock does not even rewrite the counter; "0/3"
    // would look the same either way.
    ui->txtBullet->text = "untouched";
    pc->CallBullet();
    EXPECT_EQ(pc->countBl, 0);
    EXPECT_EQ(count("PlayerBullet"), 3);
    EXPECT_EQ(ui->txtBullet->text, "untouched");
    EXPECT_EQ(sounds->fireBall->playCount(), 3);
}

TEST_F(PickupsTest, ABulletEndsOnEnemiesBoxesAndGroundAndPassesTheRest) {
    struct Case {
        const char* tag;
        bool ends;
    };
    const Case cases[] = {{"Enemy", true}, {"Box", true}, {"Ground", true}, {"coin", false}, {"Player", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tag);
        // A new runtime for each case keeps the bullets and sparks of one row out of the next
        // row's counts.
        SetUp();
        // The registry belongs to the runtime, so the registration is repeated after each SetUp().
        rt->registry().add<EnemyProbe>("EnemyProbe");
        eng::GameObject* target = solid("Target", k.tag, {4.0f, 0.6f}, {1.0f, 1.0f});
        EnemyProbe* probe = k.tag == std::string("Enemy") ? target->addComponent<EnemyProbe>() : nullptr;
        start();
        pc->CallBullet();
        // From the muzzle at x = 0.5 the target's face at 3.5 is 18 frames away. After 30 frames a
        // bullet that passes is at about 5.5, beyond the far side at 4.5.
        frames(30);  // 10 units a second: well past the target
        EXPECT_EQ(count("PlayerBullet"), k.ends ? 0 : 1);
        EXPECT_EQ(count("Spark"), k.ends ? 1 : 0);
        if (probe) {
            // One bullet reports exactly one hit, although it had frames left to touch the target
            // again.
            ASSERT_EQ(probe->calls.size(), 1u);
            EXPECT_EQ(probe->calls[0].op, "hitBullet");
            EXPECT_EQ(probe->calls[0].damage, 10.0f);
        }
        TearDown();
    }
}

TEST_F(PickupsTest, ABulletFliesTheWayTheCharacterFacesAndStopsAtTheGround) {
    solid("Rock", "Ground", {-4.0f, 1.0f}, {1.0f, 2.0f});
    start();
    // One frame of the key is enough to turn the character; letting go keeps it near the start
    // while it still faces left.
    input->keyEvent(eng::Key::Left, true);
    frames(1);
    input->keyEvent(eng::Key::Left, false);
    pc->CallBullet();
    eng::GameObject* shot = rt->find("PlayerBullet");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform().position().x, muzzle->position().x, 1e-5f);
    const float x0 = shot->transform().position().x;
    frames(6);
    // Six frames are about one unit of flight, short of the rock's face at x = -3.5. The bullet is
    // looked up again before the pointer from above is used.
    ASSERT_NE(rt->find("PlayerBullet"), nullptr);
    EXPECT_LT(shot->transform().position().x, x0 - 0.5f);
    frames(60);
    EXPECT_EQ(count("PlayerBullet"), 0);
    EXPECT_EQ(count("Spark"), 1);  // the impact effect where it ended
}

TEST_F(PickupsTest, ABulletPassesPickupsAndGoesOnceOutOfView) {
    trigger("Coin", "coin", {3.0f, 0.6f});
    start();
    pc->CallBullet();
    // Twenty frames take the bullet to about x = 3.8, past the coin's far edge at 3.25.
    frames(20);
    EXPECT_EQ(count("PlayerBullet"), 1);
    EXPECT_EQ(count("Coin"), 1);
    // Another 33 units of flight lead far outside the view. The bullet goes without a spark, since
    // it hit nothing.
    frames(200);
    EXPECT_EQ(count("PlayerBullet"), 0);
    EXPECT_EQ(count("Spark"), 0);
}

TEST_F(PickupsTest, BulletPickupsFillTheStockOnlyUpToThree) {
    struct Case {
        int stock;
        int after;
    };
    // A full stock still uses up the pickup without growing, and a stock already above three is
    // left as it is, not cut down to three.
    const Case cases[] = {{0, 1}, {2, 3}, {3, 3}, {6, 6}};
    start();
    int sparks = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stock);
        pc->countBl = k.stock;
        // The pickup lies at x = 9, out of the character's reach, so only the direct call below
        // can collect it.
        eng::GameObject* item = trigger("Ammo", "itembullet", {9.0f, 0.6f});
        pc->onTriggerEnter(col(item));
        EXPECT_EQ(pc->countBl, k.after);
        EXPECT_TRUE(item->destroyed());
        frames(1);
        // Earlier sparks are still alive after a single frame, so the expected number grows by one
        // with each pickup, including those that add no bullet.
        EXPECT_EQ(count("Spark"), ++sparks);
    }
}

// --- Coins, stars, texts, popups ---

TEST_F(PickupsTest, ACoinGivesOneCoinFiftyPointsAndAPopup) {
    store->setInt("coin", 41);
    start();
    EXPECT_EQ(ui->txtCoin->text, "000041");
    eng::GameObject* c = trigger("Coin", "coin", {8.0f, 0.6f});
    pc->onTriggerEnter(col(c));
    pc->onTriggerEnter(col(c));  // a second step in the same frame: still one coin
    EXPECT_EQ(pc->Coin(), 42);
    EXPECT_EQ(ui->txtCoin->text, "000042");
    // coinLocal counts the coins of this run alone, apart from the balance of 42 that includes the
    // 41 from the store.
    EXPECT_EQ(pc->coinLocal, 1);
    EXPECT_EQ(pc->Score(), 50);
    EXPECT_EQ(ui->txtScore->text, "00050");
    frames(1);
    ASSERT_EQ(count("ScorePopup"), 1);
    auto* popup = rt->find("ScorePopup")->getComponent<game::TxtScoreControl>();
    EXPECT_EQ(popup->textScore->text, "+50");
    EXPECT_NEAR(popup->transform().position().y, 0.6f + 0.05f, 1e-5f);
    EXPECT_EQ(store->getInt("coin"), 41);  // saved only when the run ends
}

TEST_F(PickupsTest, CounterTextsPadAndShowEveryDigit) {
    start();
    struct Case {
        int v;
        const char* coin;
        const char* score;
    };
    // Coins are padded to six digits and the score to five; a longer number is shown in full, not
    // cut.
    const Case cases[] = {{42, "000042", "00042"}, {350, "000350", "00350"}, {1234567, "1234567", "1234567"}};
    for (const auto& k : cases) {
        pc->Coin(k.v);
        pc->Score(k.v);
        EXPECT_EQ(ui->txtCoin->text, k.coin);
        EXPECT_EQ(ui->txtScore->text, k.score);
    }
    // An edited save below zero reads as its number, not as "-00005".
    pc->Coin(-5);
    EXPECT_EQ(ui->txtCoin->text, "-5");
    pc->CountStar(2);
    EXPECT_EQ(ui->txtStar->text, "2/3");
}

TEST_F(PickupsTest, ACoinOnABalanceAtTheLimitKeepsTheLimit) {
    store->setInt("coin", std::numeric_limits<std::int32_t>::max());
    eng::GameObject* c = trigger("Coin", "coin", {5.0f, 0.6f});
    start();
    pc->onTriggerEnter(col(c));
    // One more would overflow a 32-bit signed integer, so the balance stays where it is. The run's
    // own count still goes up by one.
    EXPECT_EQ(pc->Coin(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ui->txtCoin->text, "2147483647");
    EXPECT_EQ(pc->coinLocal, 1);
}

TEST_F(PickupsTest, ScorePopupsArePooled) {
    start();
    pc->AddScore(20, {1.0f, 1.0f, 0.0f});
    pc->AddScore(100, {2.0f, 1.0f, 0.0f});
    frames(1);
    ASSERT_EQ(count("ScorePopup"), 2);
    std::vector<game::TxtScoreControl*> popups;
    for (const auto& o : rt->objects())
        if (o->name == "ScorePopup") popups.push_back(o->getComponent<game::TxtScoreControl>());
    for (auto* p : popups) p->des();
    popups[0]->des();  // a parked popup is not parked twice
    // Three calls of des() leave two entries. A double entry would let one popup be handed out for
    // two scores at once.
    EXPECT_EQ(pc->listTextScore.size(), 2u);
    // The popup parked first is the one taken again, so no third object appears, and its text is
    // rewritten for the new score.
    pc->AddScore(50, {3.0f, 1.0f, 0.0f});
    EXPECT_EQ(pc->listTextScore.size(), 1u);
    EXPECT_EQ(count("ScorePopup"), 2);
    EXPECT_TRUE(popups[0]->gameObject().activeSelf());
    EXPECT_EQ(popups[0]->textScore->text, "+50");
    EXPECT_EQ(pc->Score(), 170);
}

TEST_F(PickupsTest, RecordedStarsLeaveAtStartAndNewOnesCountWithoutSaving) {
    store->setInt("selectlevel", 1);
    game::dataLevel rec;
    // Stars 0 and 2 are already recorded, so only the pickup with index 1 may remain in the level,
    // while the count starts at 2 before anything is collected.
    rec.star = {true, false, true};
    game::saveLevelRecord(*store, 1, rec);
    std::vector<eng::GameObject*> stars;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* s = trigger("Star" + std::to_string(i), "star", {3.0f + i, 0.6f});
        s->addComponent<game::StarCntrol>()->index = i;
        stars.push_back(s);
    }
    start();
    EXPECT_EQ(pc->CountStar(), 2);
    EXPECT_EQ(count("Star0") + count("Star1") + count("Star2"), 1);
    pc->onTriggerEnter(col(stars[1]));
    EXPECT_EQ(pc->CountStar(), 3);
    EXPECT_EQ(ui->txtStar->text, "3/3");
    // The star is marked in the character's own copy of the record; the stored record keeps false
    // until the level is won.
    EXPECT_TRUE(pc->data.star[1]);
    EXPECT_EQ(game::loadLevelRecord(*store, 1).star[1], false);
}

// --- The end of the level ---

TEST_F(PickupsTest, WinningSavesProgressOnceAndFillsThePopup) {
    struct Case {
        const char* name;
        int select, unlock, storedBest, score;
        int unlockAfter, bestAfter;
    };
    // Winning level 2 with unlocklevel at 2 raises it to 3, while replaying level 0 leaves 4
    // alone. The best score is the larger of the two: 300 replaces 0, but not 900.
    const Case cases[] = {
        {"first win of the highest level", 2, 2, 0, 300, 3, 300},
        {"replaying an earlier level", 0, 4, 900, 300, 4, 900},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        store->setInt("selectlevel", k.select);
        store->setInt("unlocklevel", k.unlock);
        game::dataLevel rec;
        rec.bestScore = k.storedBest;
        rec.star = {false, false, true};
        game::saveLevelRecord(*store, k.select, rec);
        // The goal stands far off at x = 30, so the win comes from the hand-built contact and not
        // from walking into it.
        eng::GameObject* flag = solid("Goal", "win", {30.0f, 1.0f}, {1.0f, 2.0f});
        start();
        pc->Score(k.score);
        pc->Coin(77);
        // The run's coins differ from the balance of 77 on purpose: the popup must show 5 while
        // the store receives 77.
        pc->coinLocal = 5;
        pc->CollectStar(0);
        pc->onContactStay(contact(flag, {pos().xy()}));
        EXPECT_EQ(pc->playerState, PlayerState::die);
        EXPECT_EQ(player->layer(), layer("enemy"));
        EXPECT_TRUE(ui->Win->activeSelf());
        EXPECT_EQ(store->getInt("unlocklevel"), k.unlockAfter);
        EXPECT_EQ(store->getInt("selectlevel"), k.select + 1);
        EXPECT_EQ(store->getInt("coin"), 77);
        const game::dataLevel saved = game::loadLevelRecord(*store, k.select);
        EXPECT_EQ(saved.bestScore, k.bestAfter);
        // Star 0 from this run is joined with star 2 from the record; a win must not erase stars
        // earned earlier.
        EXPECT_EQ(saved.star, (std::array<bool, 3>{true, false, true}));
        EXPECT_EQ(ui->txtScoreWin->text, std::to_string(k.score));
        EXPECT_EQ(ui->txtGoldWin->text, "5");
        EXPECT_EQ(ui->txtBestScore->text, std::to_string(k.bestAfter));
        // Two earned stars light the first two images, whichever indices they have.
        EXPECT_EQ(ui->starWin[0]->sprite, "star_on");
        EXPECT_EQ(ui->starWin[1]->sprite, "star_on");
        EXPECT_EQ(ui->starWin[2]->sprite, "star_off");

        // The contact lasts: nothing is saved a second time.
        pc->Coin(1000);
        pc->onContactStay(contact(flag, {pos().xy()}));
        EXPECT_EQ(store->getInt("coin"), 77);
        EXPECT_EQ(store->getInt("selectlevel"), k.select + 1);
        eng::Json report;
        pc->report(report);
        EXPECT_EQ(report["player"]["won"], true);
        EXPECT_EQ(report["player"]["state"], "die");
        EXPECT_EQ(report["player"]["stars"], 1);  // this level has no star pickups to count the recorded one
        TearDown();
    }
}

TEST_F(PickupsTest, ARatingPromptThatCannotBeBuiltIsNotCountedAsAsked) {
    // These test assets have no "Rate" template: the win goes on, and the one chance to ask
    // is kept for a build that has the popup (the whole-program tests show it once).
    for (int rate : {0, 1}) {
        SCOPED_TRACE(rate);
        SetUp();
        store->setInt("selectlevel", 2);
        store->setInt("rate", rate);
        start();
        pc->WinLevel();
        EXPECT_TRUE(ui->Win->activeSelf());
        // Both starting values have to survive the win; a test with 0 alone would miss a win that
        // sets the value back to 0.
        EXPECT_EQ(store->getInt("rate"), rate);
        EXPECT_EQ(count("Rate"), 0);
        TearDown();
    }
}

}  // namespace
}  // namespace player_test
