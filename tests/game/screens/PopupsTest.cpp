// The level's offers and result popups, on the real HUD, player, services and loading-overlay
// templates with the desktop's rewarded videos: each case presses the popups' buttons by their
// input names, as a player or a script would, and reads what the player controller, the store
// and the scene show afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopVideoAds.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"
#include "game/screens/UIControl.h"
#include "game/services/AdsControl.h"
#include "game/services/DesktopSdk.h"
#include "support/LevelModules.h"
#include "support/TestRuntime.h"

namespace {

using game::PlayerControl;
using game::UIControl;

/// Frames the blink after a respawn takes (1.2 s) and a little more.
constexpr int kBlinkFrames = 80;
/// Frames a desktop video takes to end by itself, and a little more.
constexpr int kVideoFrames = 40;
/// Frames the curtain takes to cover the screen and switch the scene, and more.
constexpr int kCurtainFrames = 180;

class PopupsTest : public ::testing::Test {
public:
    void TearDown() override { rt.reset(); }

    /// The level at "selectlevel" 3 (the highest unlocked): ground, the HUD and the character
    /// standing on it, with `coins` stored, the services and the loading overlay of every run,
    /// and videos that go as `video` says (a ready one ends by itself after half a second).
    void startLevel(int coins = 0, eng::VideoOutcome video = eng::VideoOutcome::Ready) {
        rt.reset();
        rt = test::makeRuntime(TR_SOURCE_ASSETS);
        auto* queue = rt->add(std::make_unique<eng::MainThreadQueue>());
        auto* bridge = static_cast<eng::HostBridge*>(rt->add<eng::JavaBridge>(std::make_unique<eng::HostBridge>()));
        rt->add(std::make_unique<game::DesktopSdk>(*rt, *bridge, game::SdkReport{}));
        rt->add<eng::VideoAds>(std::make_unique<eng::DesktopVideoAds>(*queue, video, true));
        store = test::addLevelModules(*rt).store;
        for (const char* name : {"Play 3", "Play 4", "Menu"})
            rt->addScene({name, -1, [](eng::Runtime& r, std::string&) { return r.createObject("Stand-in") != nullptr; }});
        store->setInt("selectlevel", 3);
        store->setInt("unlocklevel", 3);
        // Kept across loads, as every run keeps them.
        for (const char* persistent : {"Services", "LoadingOverlay"}) {
            eng::GameObject* o = rt->instantiate(std::string(persistent), {});
            ASSERT_TRUE(o) << persistent;
            o->keepAcrossLoads();
        }
        store->setInt("coin", coins);
        test::addSolid(*rt, "Ground", "Ground", {0.0f, -1.0f}, {100.0f, 2.0f});
        rt->instantiate(std::string("Hud"), {});
        rt->instantiate(std::string("Player"), {0.0f, 0.6f, 0.0f});
        ui = UIControl::Instance;
        pc = PlayerControl::Instance;
        ASSERT_TRUE(ui && pc && game::AdsControl::Instance);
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
    startLevel(0, eng::VideoOutcome::None);
    loseAllHearts();
    ASSERT_TRUE(press("continue_video"));
    EXPECT_EQ(ui->txtThongbaso->text, UIControl::kVideoNotAvailable);
    EXPECT_TRUE(shown(ui->Hs));
    EXPECT_FALSE(pc->gameObject().activeSelf());
    EXPECT_FALSE(shown(ui->notads));  // the offer has its own message line
}

TEST_F(PopupsTest, AVideoContinuesTheRunButOneEndingAfterADeclineRaisesNobody) {
    startLevel(0);
    loseAllHearts();
    ASSERT_TRUE(press("continue_video"));
    EXPECT_TRUE(shown(ui->Hs)) << "the offer waits for the video's end";
    frames(kVideoFrames);
    EXPECT_FALSE(shown(ui->Hs));
    EXPECT_TRUE(pc->gameObject().activeSelf());
    EXPECT_EQ(pc->hp, 1);

    startLevel(0);
    loseAllHearts();
    ASSERT_TRUE(press("continue_video"));
    ASSERT_TRUE(press("continue_close"));
    frames(kVideoFrames);
    EXPECT_TRUE(shown(ui->GO));
    EXPECT_FALSE(pc->gameObject().activeSelf());
    EXPECT_EQ(pc->hp, 0);
}

TEST_F(PopupsTest, KeysAnswerTheTopmostPopup) {
    startLevel(300);
    // The input module of the runtime of the moment: each startLevel makes a new one.
    auto tap = [&](eng::Key k) {
        rt->get<eng::Input>()->keyEvent(k, true);
        frames(1);
        rt->get<eng::Input>()->keyEvent(k, false);
        frames(1);
    };
    loseAllHearts();
    frames(1);
    tap(eng::Key::Escape);  // declines the continue
    EXPECT_FALSE(shown(ui->Hs));
    EXPECT_TRUE(shown(ui->GO));
    EXPECT_EQ(store->getInt("coin"), 300);

    startLevel(300);
    loseAllHearts();
    frames(1);
    tap(eng::Key::Enter);  // pays for it
    EXPECT_TRUE(pc->gameObject().activeSelf());
    EXPECT_EQ(pc->Coin(), 100);

    startLevel(0, eng::VideoOutcome::None);
    pc->WinLevel();
    frames(1);
    ASSERT_TRUE(press("win_x2"));
    frames(1);
    tap(eng::Key::Escape);  // closes the no-video card over the win popup, not the popup
    EXPECT_FALSE(shown(ui->notads));
    EXPECT_TRUE(shown(ui->Win));
    tap(eng::Key::Enter);  // the win popup's default: the next level
    frames(kCurtainFrames);
    EXPECT_EQ(rt->sceneName(), "Play 4");
}

// --- The start offers ---

TEST_F(PopupsTest, TakenStartOffersGiveSixBulletsAndAFourthHeartWhileTheOtherCountsOn) {
    startLevel();
    frames(10);
    ASSERT_TRUE(press("more_bullet"));
    frames(kVideoFrames);
    EXPECT_EQ(pc->countBl, 6);
    EXPECT_EQ(ui->txtBullet->text, "6/3");
    EXPECT_FALSE(shown(ui->morebullet));
    ASSERT_TRUE(shown(ui->moreheart));
    const float fill = ui->imgCountDown->fillAmount;
    frames(10);
    EXPECT_FLOAT_EQ(ui->imgCountDown->fillAmount, fill - 0.01f) << "the other offer counts on";

    ASSERT_TRUE(press("more_heart"));
    frames(kVideoFrames);
    EXPECT_EQ(pc->hp, 4);
    EXPECT_FALSE(shown(ui->moreheart));
    ASSERT_EQ(ui->imagesHp.size(), 4u);
    for (eng::Image* heart : ui->imagesHp) {
        EXPECT_TRUE(heart->gameObject().activeSelf());
        EXPECT_EQ(heart->sprite, ui->sprHp[UIControl::kFullHeart]);
    }
    // Each offer pays once, even when asked again by name.
    ui->GetMorHeart(UIControl::kHeartOffer);
    ui->GetMorHeart("bullet");
    frames(kVideoFrames);
    EXPECT_EQ(pc->hp, 4);
    EXPECT_EQ(pc->countBl, 6);
}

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
    startLevel(30, eng::VideoOutcome::None);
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

// --- Double coins ---

TEST_F(PopupsTest, DoubleCoinsPayTheRunsCoinsAgainAndCountTheGoldTextsUp) {
    struct Case {
        bool won;
        int run;  // coins picked up in the run
    };
    for (const Case c : {Case{true, 0}, Case{true, 7}, Case{false, 0}, Case{false, 7}}) {
        SCOPED_TRACE(std::string(c.won ? "win, " : "loss, ") + std::to_string(c.run) + " coins");
        startLevel(100);
        pc->coinLocal = c.run;
        pc->Coin(100 + c.run);
        if (c.won) {
            pc->WinLevel();
        } else {
            loseAllHearts();
            ASSERT_TRUE(press("continue_close"));
        }
        ASSERT_EQ(store->getInt("coin"), 100 + c.run) << "the end of the run saved the balance";
        ASSERT_TRUE(press(c.won ? "win_x2" : "lose_x2"));
        std::vector<int> counted;
        for (int i = 0; i < kVideoFrames + 90; ++i) {
            frames(1);
            const std::string& text = c.won ? ui->txtGoldWin->text : ui->txtGoldLose->text;
            counted.push_back(std::stoi(text));
            EXPECT_EQ(std::to_string(counted.back()), text) << "whole coins only";
        }
        EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
        EXPECT_EQ(counted.front(), c.run);
        EXPECT_EQ(counted.back(), 2 * c.run);
        const auto between = [&](int v) { return v > c.run && v < 2 * c.run; };
        if (c.run > 0) {
            EXPECT_GT(std::count_if(counted.begin(), counted.end(), between), 0) << "it counts up, not jumps";
        }
        EXPECT_EQ(ui->txtGoldWin->text, ui->txtGoldLose->text);
        EXPECT_EQ(store->getInt("coin"), 100 + 2 * c.run);
        EXPECT_EQ(pc->Coin(), 100 + 2 * c.run);
        EXPECT_FALSE(shown(ui->x2CoinWin));
        EXPECT_FALSE(shown(ui->x2CoinLose));
        ui->x2Coin();  // asked again by name: it pays once
        frames(kVideoFrames);
        EXPECT_EQ(store->getInt("coin"), 100 + 2 * c.run);
    }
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
        startLevel();
        pc->WinLevel();
        ASSERT_EQ(store->getInt("selectlevel"), 4);
        ASSERT_TRUE(press(c.button));
        // A second tap, or another button in the same moment, leaves nothing changed.
        press(c.button);
        press("win_replay");
        frames(kCurtainFrames);
        EXPECT_EQ(rt->sceneName(), c.scene);
        EXPECT_EQ(store->getInt("selectlevel"), c.selected);
    }
}

TEST_F(PopupsTest, NextAfterTheLastLevelGoesToTheMenu) {
    startLevel();
    store->setInt("selectlevel", 9);  // no "Play 10" in this build
    store->setInt("unlocklevel", 9);
    pc->WinLevel();
    ASSERT_TRUE(press("win_next"));
    frames(kCurtainFrames);
    EXPECT_EQ(rt->sceneName(), "Menu");
    EXPECT_EQ(store->getInt("selectlevel"), 10);
}

TEST_F(PopupsTest, AfterALossReplayPlaysTheSameLevelAgain) {
    startLevel();
    loseAllHearts();
    ASSERT_TRUE(press("continue_close"));
    ASSERT_TRUE(press("lose_replay"));
    frames(kCurtainFrames);
    EXPECT_EQ(rt->sceneName(), "Play 3");
    EXPECT_EQ(store->getInt("selectlevel"), 3);
}

}  // namespace
