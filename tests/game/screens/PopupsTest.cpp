// The level's offers and result popups, on the real HUD and player templates: each case presses
// the popups' buttons by their input names, as a player or a script would, and reads what the
// player controller, the store and the scene show afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"
#include "game/screens/UIControl.h"
#include "support/LevelModules.h"
#include "support/TestRuntime.h"

namespace {

using game::PlayerControl;
using game::UIControl;

/// Frames the blink after a respawn takes (1.2 s) and a little more.
constexpr int kBlinkFrames = 80;

class PopupsTest : public ::testing::Test {
public:
    void SetUp() override {
        rt = test::makeRuntime(TR_SOURCE_ASSETS);
        store = test::addLevelModules(*rt).store;
        for (const char* name : {"Play 3", "Play 4", "Menu"})
            rt->addScene({name, -1, [](eng::Runtime& r, std::string&) { return r.createObject("Stand-in") != nullptr; }});
        store->setInt("selectlevel", 3);
        store->setInt("unlocklevel", 3);
    }
    void TearDown() override { rt.reset(); }

    /// The level: ground, the HUD and the character standing on the ground, with `coins` stored.
    void startLevel(int coins = 0) {
        store->setInt("coin", coins);
        test::addSolid(*rt, "Ground", "Ground", {0.0f, -1.0f}, {100.0f, 2.0f});
        rt->instantiate(std::string("Hud"), {});
        rt->instantiate(std::string("Player"), {0.0f, 0.6f, 0.0f});
        ui = UIControl::Instance;
        pc = PlayerControl::Instance;
        ASSERT_TRUE(ui && pc);
        frames(1);
    }
    void frames(int n) { test::runFrames(*rt, n); }

    /// Clicks an active button by its input name; false when there is none.
    bool press(const std::string& name) {
        eng::Button* b = eng::Canvas::findButton(*rt, name);
        if (!b) return false;
        b->click();
        return true;
    }
    /// The last heart goes (the continue offer the first time, the game over the second).
    void loseAllHearts() {
        pc->isHit = false;
        pc->hp = 1;
        pc->Hit();
    }
    static bool shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

    std::unique_ptr<eng::Runtime> rt;
    eng::PreferencesStore* store = nullptr;
    UIControl* ui = nullptr;
    PlayerControl* pc = nullptr;
};

// --- The continue offer ---

TEST_F(PopupsTest, TheContinueCostsTwoHundredCoinsAndFewerOnlySayNeedMoreGold) {
    struct Case {
        int coins;
        bool bought;
        const char* coinText;
    };
    for (const Case c : {Case{200, true, "000000"}, Case{199, false, "000199"}, Case{450, true, "000250"}}) {
        SCOPED_TRACE(c.coins);
        SetUp();
        startLevel(c.coins);
        loseAllHearts();
        ASSERT_TRUE(shown(ui->Hs));
        ASSERT_TRUE(press("continue_gold"));
        EXPECT_EQ(shown(ui->Hs), !c.bought);
        EXPECT_EQ(pc->gameObject().activeSelf(), c.bought);
        EXPECT_EQ(pc->hp, c.bought ? 1 : 0);
        EXPECT_EQ(ui->txtCoin->text, c.coinText);
        EXPECT_EQ(ui->txtThongbaso->text == UIControl::kNeedMoreGold, !c.bought);
        // The stored balance changes only when the run ends.
        EXPECT_EQ(store->getInt("coin"), c.coins);
        EXPECT_FALSE(shown(ui->GO));
        TearDown();
    }
}

TEST_F(PopupsTest, DecliningTheContinueLosesTheRunAndSavesTheBalance) {
    startLevel(150);
    pc->Coin(170);  // 20 coins picked up in this run
    pc->coinLocal = 20;
    pc->Score(400);
    loseAllHearts();
    ASSERT_TRUE(press("continue_close"));
    EXPECT_FALSE(shown(ui->Hs));
    EXPECT_TRUE(shown(ui->GO));
    EXPECT_EQ(store->getInt("coin"), 170);
    EXPECT_EQ(ui->txtScoreLose->text, "400");
    EXPECT_EQ(ui->txtGoldLose->text, "20");
    // The decline is done: pressing what is left of the offer changes nothing.
    EXPECT_FALSE(press("continue_gold"));
    ui->HSGold();
    EXPECT_FALSE(pc->gameObject().activeSelf());
}

TEST_F(PopupsTest, ASecondLossAfterAContinueEndsTheRun) {
    startLevel(200);
    loseAllHearts();
    ASSERT_TRUE(press("continue_gold"));
    frames(kBlinkFrames);
    ASSERT_FALSE(pc->isHit);
    loseAllHearts();
    EXPECT_FALSE(shown(ui->Hs));
    EXPECT_TRUE(shown(ui->GO));
    EXPECT_EQ(store->getInt("coin"), 0);  // the 200 paid for the continue are gone for good
}

TEST_F(PopupsTest, WithoutAVideoTheContinueSaysSoAndWaitsForAnotherChoice) {
    startLevel(0);
    loseAllHearts();
    ASSERT_TRUE(press("continue_video"));
    EXPECT_EQ(ui->txtThongbaso->text, UIControl::kVideoNotAvailable);
    EXPECT_TRUE(shown(ui->Hs));
    EXPECT_FALSE(pc->gameObject().activeSelf());
    EXPECT_FALSE(shown(ui->notads));  // the offer has its own message line
}

// --- The start offers ---

TEST_F(PopupsTest, TheStartOffersRunOutTogetherInAThousandSteps) {
    startLevel();
    // One step a frame from the second frame on (the first frame starts the countdown).
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, 1.0f);
    frames(100);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, 0.9f);
    EXPECT_FLOAT_EQ(ui->imgCountDown1->fillAmount, 0.9f);
    frames(899);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, 0.001f);
    EXPECT_TRUE(shown(ui->moreheart) && shown(ui->morebullet));
    frames(1);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, 0.0f);
    EXPECT_FALSE(shown(ui->moreheart));
    EXPECT_FALSE(shown(ui->morebullet));
    EXPECT_FALSE(press("more_heart"));
}

TEST_F(PopupsTest, AHintThatStopsGameTimeHoldsTheBars) {
    startLevel();
    frames(50);
    const float before = ui->imgCountDown->fillAmount;
    rt->time().setTimeScale(0.0f);
    frames(300);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, before);
    rt->time().setTimeScale(1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, before - 0.01f);
}

TEST_F(PopupsTest, WithoutAVideoEveryVideoButtonShowsTheNoVideoPopupAndChangesNothing) {
    startLevel(30);
    for (const char* offer : {"more_heart", "more_bullet"}) {
        SCOPED_TRACE(offer);
        ASSERT_TRUE(press(offer));
        EXPECT_TRUE(shown(ui->notads));
        EXPECT_EQ(pc->hp, 3);
        EXPECT_EQ(pc->countBl, 3);
        EXPECT_TRUE(shown(ui->moreheart) && shown(ui->morebullet));
        EXPECT_FALSE(ui->imagesHp[UIControl::kExtraHeartImage]->gameObject().activeSelf());
        ASSERT_TRUE(press("notads_close"));
        EXPECT_FALSE(shown(ui->notads));
    }
    pc->coinLocal = 5;
    pc->WinLevel();
    ASSERT_TRUE(press("win_x2"));
    EXPECT_TRUE(shown(ui->notads));
    EXPECT_EQ(store->getInt("coin"), 30);
    EXPECT_EQ(ui->txtGoldWin->text, "5");
    EXPECT_TRUE(shown(ui->x2CoinWin));
    // The no-video card lies over the win popup, so its own button is the one a tap reaches.
    ASSERT_TRUE(press("notads_close"));
    EXPECT_FALSE(shown(ui->notads));
}

// --- Leaving the level ---

TEST_F(PopupsTest, AfterAWinReplayPlaysTheSameLevelNextTheOneAfterAndHomeTheMenu) {
    struct Case {
        const char* button;
        const char* scene;
        int selected;
    };
    for (const Case c : {Case{"win_replay", "Play 3", 3}, Case{"win_next", "Play 4", 4}, Case{"win_home", "Menu", 4}}) {
        SCOPED_TRACE(c.button);
        SetUp();
        startLevel();
        pc->WinLevel();
        ASSERT_EQ(store->getInt("selectlevel"), 4);
        ASSERT_TRUE(press(c.button));
        // A second tap, or another button in the same moment, leaves nothing changed.
        press(c.button);
        press("win_replay");
        frames(1);
        EXPECT_EQ(rt->sceneName(), c.scene);
        EXPECT_EQ(store->getInt("selectlevel"), c.selected);
        TearDown();
    }
}

TEST_F(PopupsTest, AfterALossReplayPlaysTheSameLevelAgain) {
    startLevel();
    loseAllHearts();
    ASSERT_TRUE(press("continue_close"));
    ASSERT_TRUE(press("lose_replay"));
    frames(1);
    EXPECT_EQ(rt->sceneName(), "Play 3");
    EXPECT_EQ(store->getInt("selectlevel"), 3);
}

}  // namespace
