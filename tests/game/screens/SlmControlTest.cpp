// Level select on the menu scene: pages, locks, stars from the left, the current level, the
// popup, and the bounds the level count sets.
#include <gtest/gtest.h>

#include "game/screens/LoadingControl.h"
#include "game/screens/SavedState.h"
#include "game/screens/SlmControl.h"
#include "engine/input/Key.h"
#include "support/MenuFixture.h"

namespace {

struct SlmControlTest : test::MenuFixture {
    eng::Json levels() { return reportOf("Canvas/LevelSelect:SlmControl"); }
    /// The page as one line: "1*" current, "2" open, "#" locked, stars after a ':' ("1:110").
    std::string page() {
        std::string out;
        const eng::Json report = levels();
        for (const auto& b : report["buttons"]) {
            if (!out.empty()) out += ' ';
            if (b["sprite"] == "ui/level_locked") {
                out += b["number"].is_null() && b["stars"] == "" ? "#" : "#?";
                continue;
            }
            out += b["number"].get<std::string>();
            if (b["sprite"] == "ui/level_current") out += '*';
            if (b["stars"] != "000") out += ":" + b["stars"].get<std::string>();
        }
        return out;
    }
};

TEST_F(SlmControlTest, FirstStartShowsLevelOneCurrentAndTheRestLocked) {
    openMenu();
    ASSERT_TRUE(tap("play"));
    EXPECT_EQ(levels()["shown"], true);
    EXPECT_EQ(levels()["levels"], 10);
    EXPECT_EQ(page(), "1* # # # # # # # # #");
}

TEST_F(SlmControlTest, StarsFillFromTheLeftAndShowHowManyNotWhich) {
    store->setInt("unlocklevel", 3);
    game::saveLevelRecord(*store, 0, {1200, {true, false, true}});
    game::saveLevelRecord(*store, 1, {300, {false, false, true}});
    game::saveLevelRecord(*store, 2, {900, {true, true, true}});
    openMenu();
    ASSERT_TRUE(tap("play"));
    EXPECT_EQ(page(), "1*:110 2:100 3:111 4 # # # # # #");
    ASSERT_TRUE(tap("level0"));
    EXPECT_EQ(levels()["popUpStars"], "110");
    EXPECT_EQ(levels()["hightScoreTxt"], "1200");
}

TEST_F(SlmControlTest, TheOpeningPageFollowsTheSelectionClampedToTheLevelsThatExist) {
    struct Case {
        int levels, selected, unlocked;
        int k;
        std::string page;
    } cases[] = {
        // Ten levels: the page of the last one that exists, with nothing marked current.
        {10, 25, 29, 0, "1 2 3 4 5 6 7 8 9 10"},
        {10, -5, 3, 0, "1 2 3 4 # # # # # #"},
        // A build with 30 levels: the page of levels 21 to 30 with 26 current.
        {30, 25, 29, 20, "21 22 23 24 25 26* 27 28 29 30"},
        {30, 2147483647, 29, 20, "21 22 23 24 25 26 27 28 29 30"},
        {30, 9, 9, 0, "1 2 3 4 5 6 7 8 9 10*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.levels << " levels, selectlevel " << c.selected);
        haveLevels(c.levels);
        store->setInt("selectlevel", c.selected);
        store->setInt("unlocklevel", c.unlocked);
        openMenu();
        ASSERT_TRUE(tap("play"));
        EXPECT_EQ(levels()["k"], c.k);
        EXPECT_EQ(page(), c.page);
    }
}

TEST_F(SlmControlTest, LevelsPastTheLastOneAreLockedWhateverUnlockLevelSays) {
    store->setInt("unlocklevel", 500);
    store->setInt("selectlevel", 9);
    openMenu();
    ASSERT_TRUE(tap("play"));
    EXPECT_EQ(page(), "1 2 3 4 5 6 7 8 9 10*");
    ASSERT_TRUE(tap("levels_next"));  // no page after the last level
    EXPECT_EQ(levels()["k"], 0);
}

TEST_F(SlmControlTest, NextStopsAtTheLastPageWithALevelAndPreviousAtTheFirst) {
    haveLevels(25);
    store->setInt("unlocklevel", 24);
    openMenu();
    ASSERT_TRUE(tap("play"));
    std::vector<int> pages;
    std::vector<std::string> worlds;
    for (const char* press : {"levels_prev", "levels_next", "levels_next", "levels_next", "levels_prev", "levels_prev",
                              "levels_prev"}) {
        tap(press);
        pages.push_back(levels()["k"]);
        worlds.push_back(levels()["world"]);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 10, 20, 20, 10, 0, 0}));
    // Each page names the world its levels are in; a page past the game's worlds names none.
    EXPECT_EQ(worlds, (std::vector<std::string>{"Meadow", "Dusk", "", "", "Dusk", "Meadow", "Meadow"}));
    tap("levels_next");
    tap("levels_next");
    EXPECT_EQ(page(), "21 22 23 24 25 # # # # #");
}

TEST_F(SlmControlTest, ALockedTapChangesNothing) {
    store->setInt("unlocklevel", 1);
    openMenu();
    ASSERT_TRUE(tap("play"));
    ASSERT_TRUE(tap("level4"));
    EXPECT_EQ(levels()["popUpShown"], false);
    EXPECT_FALSE(store->hasKey("selectlevel"));
    EXPECT_EQ(page(), "1* 2 # # # # # # # #");
    auto* slm = rt->find("Canvas/LevelSelect")->getComponent<game::SlmControl>();
    slm->ClickLevel(-1);  // out of the page: nothing either
    slm->ClickLevel(10);
    EXPECT_FALSE(store->hasKey("selectlevel"));
}

TEST_F(SlmControlTest, ATapOnAnOpenLevelSelectsItAndOpensItsPopup) {
    store->setInt("unlocklevel", 2);
    openMenu();
    ASSERT_TRUE(tap("play"));
    ASSERT_TRUE(tap("level2"));
    EXPECT_EQ(store->getInt("selectlevel"), 2);
    EXPECT_EQ(page(), "1 2 3* # # # # # # #");  // the mark moved at once
    EXPECT_EQ(levels()["popUpShown"], true);
    EXPECT_EQ(levels()["leveltext"], "Level 3");
    EXPECT_EQ(levels()["hightScoreTxt"], "0");
    EXPECT_FALSE(store->hasKey("datalevel2"));  // a level never won stays without a record
    ASSERT_TRUE(tap("level_popup_close"));
    EXPECT_EQ(levels()["popUpShown"], false);
    ASSERT_TRUE(tap("levels_close"));
    EXPECT_EQ(levels()["shown"], false);
}

TEST_F(SlmControlTest, PlayGoesThroughTheCurtainToTheSelectedLevel) {
    store->setInt("unlocklevel", 2);
    store->setInt("Player", 3);
    openMenu();
    ASSERT_TRUE(tap("play"));
    ASSERT_TRUE(tap("level1"));
    ASSERT_TRUE(tap("level_play"));
    game::LoadingControl* overlay = game::LoadingControl::Instace;
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    test::runFrames(*rt, 90);
    EXPECT_EQ(rt->sceneName(), "Play 1");
    EXPECT_EQ(reportOf("LoadingOverlay/Loading:LoadingControl")["skin"], "Bo 2");
}

}  // namespace

namespace {

TEST_F(SlmControlTest, EscapeClosesThePopupThenThePanelAndEnterPlaysButNotUnderTheCurtain) {
    auto key = [&](eng::Key k) {
        input->keyEvent(k, true);
        input->keyEvent(k, false);
        test::runFrames(*rt, 1);
    };
    openMenu();
    key(eng::Key::Escape);  // the day's reward popup over the menu on a first run: its close
    key(eng::Key::Enter);   // the menu's default button opens level select
    ASSERT_EQ(levels()["shown"], true);
    ASSERT_TRUE(tap("level0"));
    key(eng::Key::Escape);
    EXPECT_EQ(levels()["popUpShown"], false);
    EXPECT_EQ(levels()["shown"], true);
    key(eng::Key::Escape);
    EXPECT_EQ(levels()["shown"], false);
    EXPECT_EQ(reportOf("Canvas:MenuControl")["quitShown"], false);  // one Escape, one step back
    key(eng::Key::Enter);
    // Without a pointer: the arrows pick the first level, Enter opens its popup.
    key(eng::Key::Right);
    EXPECT_EQ(reportOf("Canvas/LevelSelect:Dialog")["focused"], "level0");
    key(eng::Key::Enter);
    ASSERT_EQ(levels()["popUpShown"], true);
    key(eng::Key::Enter);  // the popup's Play
    EXPECT_EQ(reportOf("LoadingOverlay/Loading:LoadingControl")["shown"], true);
    // The curtain takes the keys as it takes the pointers: nothing under it steps back or quits.
    for (eng::Key k : {eng::Key::Escape, eng::Key::Escape, eng::Key::Escape, eng::Key::Enter}) key(k);
    EXPECT_EQ(levels()["popUpShown"], true);
    EXPECT_EQ(reportOf("Canvas:MenuControl")["quitShown"], false);
    EXPECT_FALSE(rt->quitRequested());
}

}  // namespace
