// The loading overlay and the timed switch: where a switch goes, what the curtain takes while it
// is shown, and that neither real-time piece stops at time scale 0.
#include <gtest/gtest.h>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/GameRegistry.h"
#include "game/screens/EndingControl.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/LoadingScenesControll.h"
#include "support/TestRuntime.h"

namespace {

// The curtain's clip: covered at EndIn, gone at EndOut (seconds of real time).
constexpr int kFramesToCover = 30;
constexpr int kFramesToEnd = 80;

struct LoadingControlTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime();
        eng::registerEngineKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        input = rt->add(std::make_unique<eng::Input>());
        rt->add(std::make_unique<eng::AnimationSystem>(*rt));
        store = rt->add(eng::PreferencesStore::inMemory());
        for (const char* name : {"Menu", "Play 0", "Play 1"}) addScene(name);
        overlayRoot = rt->instantiate("LoadingOverlay", {});
        ASSERT_NE(overlayRoot, nullptr);
        ASSERT_TRUE(rt->loadSceneNow("Menu"));
        overlay = game::LoadingControl::Instace;
        ASSERT_NE(overlay, nullptr);
    }
    // A scene of one object named after it, so a test can see which one is loaded.
    void addScene(const std::string& name) {
        rt->addScene({name, -1, [name](eng::Runtime& r, std::string&) {
                          r.createObject("In " + name);
                          return true;
                      }});
    }
    // Shows the curtain and runs it to its end.
    void switchOnce() {
        overlay->Show();
        test::runFrames(*rt, kFramesToEnd);
    }
    std::string skin() const { return overlay->_skin ? overlay->_skin->skin : "(none)"; }

    std::unique_ptr<eng::Runtime> rt;
    eng::Input* input = nullptr;
    eng::PreferencesStore* store = nullptr;
    eng::GameObject* overlayRoot = nullptr;
    game::LoadingControl* overlay = nullptr;
};

TEST_F(LoadingControlTest, CurtainCoversLoadsTheSelectedLevelAndOpensAgainInIt) {
    EXPECT_FALSE(overlay->gameObject().activeSelf());  // hidden from creation on
    store->setInt("selectlevel", 1);
    overlay->Show();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    test::runFrames(*rt, kFramesToCover - 5);
    EXPECT_EQ(rt->sceneName(), "Menu");  // not before the screen is covered
    test::runFrames(*rt, 10);
    EXPECT_EQ(rt->sceneName(), "Play 1");
    EXPECT_NE(rt->find("In Play 1"), nullptr);
    EXPECT_EQ(rt->find("In Menu"), nullptr);
    // The overlay came through the load and still runs its curtain there.
    EXPECT_EQ(game::LoadingControl::Instace, overlay);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    test::runFrames(*rt, kFramesToEnd - kFramesToCover);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    eng::Json r;
    overlay->report(r);
    EXPECT_EQ(r["loaded"], eng::Json({"Play 1"}));
    EXPECT_EQ(r["shown"], false);
}

TEST_F(LoadingControlTest, HomeGoesToTheMenuOnceThenLevelsAgain) {
    store->setInt("selectlevel", 1);
    overlay->gohome = true;
    switchOnce();
    EXPECT_EQ(rt->sceneName(), "Menu");
    EXPECT_FALSE(overlay->gohome);
    EXPECT_EQ(store->getInt("selectlevel"), 1);  // the overlay only chooses where to go
    switchOnce();
    EXPECT_EQ(rt->sceneName(), "Play 1");
}

TEST_F(LoadingControlTest, ALevelThatDoesNotExistLogsOneLineAndLoadsTheMenu) {
    for (int selected : {2, -1, 2147483647}) {
        SCOPED_TRACE(selected);
        ASSERT_TRUE(rt->loadSceneNow("Play 0"));
        store->setInt("selectlevel", selected);
        eng::LogCapture log;
        switchOnce();
        EXPECT_EQ(rt->sceneName(), "Menu");
        EXPECT_TRUE(log.contains("\"Play " + std::to_string(selected) + "\""));
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    }
}

TEST_F(LoadingControlTest, WinningTheLastLevelLeadsToTheEndingWhichCountsTheWholeGame) {
    addScene("Ending");
    store->setInt("selectlevel", 2);  // what the win of "Play 1", the last level, leaves
    switchOnce();
    EXPECT_EQ(rt->sceneName(), "Ending");
    store->setInt("selectlevel", 5);  // further on there is no level and no ending
    switchOnce();
    EXPECT_EQ(rt->sceneName(), "Menu");

    // The ending: stars of every level's record against all there are, and the balance.
    store->setString("datalevel0", R"({"bestScore":900,"star":[true,false,true]})");
    store->setString("datalevel1", R"({"bestScore":700,"star":[true,true,true]})");
    store->setInt("coin", 345);
    auto* ending = rt->createObject("Ending screen");
    auto* stars = rt->createObject("Stars", &ending->transform())->addComponent<eng::Text>();
    auto* coins = rt->createObject("Coins", &ending->transform())->addComponent<eng::Text>();
    auto* control = ending->addComponent<game::EndingControl>();
    control->txtStars = stars;
    control->txtCoins = coins;
    test::runFrames(*rt, 1);
    EXPECT_EQ(stars->text, "5/6");
    EXPECT_EQ(coins->text, "345");
    control->Home();
    test::runFrames(*rt, kFramesToEnd);
    EXPECT_EQ(rt->sceneName(), "Menu") << "the ending's button goes home through the curtain";
}

TEST_F(LoadingControlTest, ASecondShowDuringTheCurtainChangesNothing) {
    store->setInt("selectlevel", 0);
    overlay->Show();
    test::runFrames(*rt, kFramesToCover - 5);
    overlay->gohome = false;
    overlay->Show();  // a second tap: must not restart the curtain
    test::runFrames(*rt, 10);
    EXPECT_EQ(rt->sceneName(), "Play 0");
    test::runFrames(*rt, kFramesToEnd - kFramesToCover);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    eng::Json r;
    overlay->report(r);
    EXPECT_EQ(r["shows"], 1);
    EXPECT_EQ(r["loaded"].size(), 1u);
}

TEST_F(LoadingControlTest, CurtainRunsOnRealTimeWhenTheSceneIsPaused) {
    rt->time().setTimeScale(0.0f);
    store->setInt("selectlevel", 0);
    switchOnce();
    EXPECT_EQ(rt->sceneName(), "Play 0");
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(LoadingControlTest, CurtainTakesEveryPointerWhileShown) {
    // A full-screen button under the curtain, as a menu's would be.
    auto* canvas = rt->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    auto* button = rt->createObject("Button", &canvas->transform())->addComponent<eng::Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    auto tap = [&] {
        input->pointerEvent(eng::Input::kMouse, eng::PointerPhase::Down, {640, 360});
        input->pointerEvent(eng::Input::kMouse, eng::PointerPhase::Up, {640, 360});
        test::runFrames(*rt, 1);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    store->setInt("selectlevel", 5);  // no such level: the curtain stays in this scene
    ASSERT_TRUE(rt->loadSceneNow("Menu"));
    canvas = rt->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    button = rt->createObject("Button", &canvas->transform())->addComponent<eng::Button>();
    button->onClick.addListener([&] { ++clicks; });
    overlay->Show();
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingControlTest, CurtainCharacterWearsTheOutfitWornWhenItIsShown) {
    using Case = std::pair<int, std::string>;
    // 2 and 3 cross over; a value that names no outfit keeps the last one.
    for (const auto& [player, expected] : {Case{2, "Bo 3"}, Case{3, "Bo 2"}, Case{1, "Bo 1"}, Case{0, "Bo 1"}}) {
        store->setInt("Player", player);
        store->setInt("selectlevel", 0);
        switchOnce();
        EXPECT_EQ(skin(), expected) << "Player " << player;
    }
    store->setInt("Player", 2);
    overlay->Load_skin();
    EXPECT_EQ(skin(), "Bo 3");
}

TEST(LoadingScenesControllTest, SwitchesOnceAfterFiveSecondsOfRealTimeEvenWhilePaused) {
    auto rt = test::makeRuntime();
    eng::registerEngineKinds(rt->registry());
    game::registerGameComponents(rt->registry());
    int builds = 0;
    rt->addScene({"Next", -1, [&](eng::Runtime&, std::string&) { return ++builds, true; }});
    auto* holder = rt->createObject("Switch");
    holder->keepAcrossLoads();
    auto* timed = holder->addComponent<game::LoadingScenesControll>();
    timed->NextScenes = "Next";
    rt->time().setTimeScale(0.0f);
    test::runFrames(*rt, 4 * 60);
    holder->setActive(false);  // enabling again starts the five seconds over
    holder->setActive(true);
    test::runFrames(*rt, 4 * 60 + 30);
    EXPECT_EQ(builds, 0);
    test::runFrames(*rt, 40);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(rt->sceneName(), "Next");
    test::runFrames(*rt, 10 * 60);
    EXPECT_EQ(builds, 1);
}

}  // namespace
