// The main menu on its own scene: first-start defaults, the outfits and their markers, the
// balance and its count-up, and the quit confirmation.
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/input/Key.h"
#include "game/screens/MenuControl.h"
#include "game/screens/SavedState.h"
#include "support/MenuFixture.h"

namespace {

// Runs the main menu through its fixture and checks each result from up to three sides: the
// preferences store, the JSON the menu reports about itself, and the skin on the character's
// skeleton. A test that needs saved values writes them before openMenu, because the menu takes its
// starting state from them. It then taps buttons by name or calls the control directly. The report
// is fetched anew on each call, so a check sees the state after the latest tap or frame.
struct MenuControlTest : test::MenuFixture {
    eng::Json menu() { return reportOf("Canvas:MenuControl"); }
    game::MenuControl* control() { return game::MenuControl::Instance; }
    std::string characterSkin() { return rt->find("Character")->getComponent<eng::Skeleton>()->skin; }
};

// Nothing is stored beforehand, so both 1s come from opening the menu. "Player" counts from 1 and
// the report arrays from 0: Player 1 is index 0.
TEST_F(MenuControlTest, FirstStartWritesTheDefaultsAndMarksTheFirstOutfit) {
    openMenu();
    EXPECT_EQ(store->getInt("Player"), 1);
    EXPECT_EQ(store->getInt("Count_Day"), 1);
    EXPECT_EQ(menu()["select"], eng::Json({true, false, false}));
    EXPECT_EQ(menu()["tap_toselect"], eng::Json({false, true, true}));
    EXPECT_EQ(menu()["txtCoin"], "0");
    EXPECT_EQ(characterSkin(), "Bo 1");
}

// A default must depend on the key being absent, not on its value being 0. Player 0 matches no
// slot, so all three slots offer to be worn.
TEST_F(MenuControlTest, StoredZeroesAreNotMissing) {
    store->setInt("Player", 0);
    store->setInt("Count_Day", 0);
    openMenu();
    EXPECT_EQ(store->getInt("Player"), 0);
    EXPECT_EQ(store->getInt("Count_Day"), 0);
    EXPECT_EQ(menu()["select"], eng::Json({false, false, false}));  // nothing marked as worn
    EXPECT_EQ(menu()["tap_toselect"], eng::Json({true, true, true}));
    EXPECT_EQ(characterSkin(), "Bo 1");  // and the character keeps the skin it was built with
}

TEST_F(MenuControlTest, TheCharacterWearsTheStoredOutfitWhenTheMenuOpens) {
    store->setInt("Player", 3);
    openMenu();
    // Outfits 2 and 3 cross over: Player 3 wears "Bo 2", yet the marker sits at index 2, following
    // the slot and not the skin's number.
    EXPECT_EQ(characterSkin(), "Bo 2");
    EXPECT_EQ(menu()["select"], eng::Json({false, false, true}));
}

TEST_F(MenuControlTest, WearingAnOutfitWritesPlayerDressesTheCharacterAndMovesTheMarker) {
    struct Case {
        const char* button;
        int player;
        const char* skin;
        eng::Json markers;
        eng::Json wear;
    } cases[] = {
        {"wear1", 2, "Bo 3", {false, true, false}, {true, false, true}},
        {"wear2", 3, "Bo 2", {false, false, true}, {true, true, false}},
        {"wear0", 1, "Bo 1", {true, false, false}, {false, true, true}},
    };
    openMenu();
    ASSERT_TRUE(tap("store"));
    EXPECT_EQ(menu()["storeShown"], true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(store->getInt("Player"), c.player);
        EXPECT_EQ(characterSkin(), c.skin);
        EXPECT_EQ(menu()["select"], c.markers);
        EXPECT_EQ(menu()["tap_toselect"], c.wear);
    }
    ASSERT_TRUE(tap("store_close"));
    EXPECT_EQ(menu()["storeShown"], false);
}

TEST_F(MenuControlTest, TheWornOutfitTappedAgainOrASlotWithoutASkinLeavesPlayerAlone) {
    store->setInt("Player", 2);
    openMenu();
    control()->Tap_toselect(1);  // the worn one again: same value, same skin, same markers
    EXPECT_EQ(store->getInt("Player"), 2);
    EXPECT_EQ(characterSkin(), "Bo 3");
    EXPECT_EQ(menu()["select"], eng::Json({false, true, false}));
    // The tap still clears the old marker, so until the menu is reopened the markers disagree with
    // the stored outfit.
    control()->Tap_toselect(3);  // slot 3 has no skin and no widgets on this menu
    EXPECT_EQ(store->getInt("Player"), 2);
    EXPECT_EQ(characterSkin(), "Bo 3");
    EXPECT_EQ(menu()["select"], eng::Json({false, false, false}));
    openMenu();  // the next menu marks what "Player" names again
    EXPECT_EQ(menu()["select"], eng::Json({false, true, false}));
}

TEST_F(MenuControlTest, ASlotTheRecordDoesNotOwnKeepsItsWidgetsOnATap) {
    // Slot 1 is the one not owned. Slot 0, worn until the tap, gets its wear button back, and slot
    // 2 loses its own.
    store->setString("data_store", R"({"player":[true,false,true,true]})");
    openMenu();
    control()->Tap_toselect(2);
    EXPECT_EQ(menu()["select"], eng::Json({false, false, true}));
    EXPECT_EQ(menu()["tap_toselect"], eng::Json({true, true, false}));  // slot 1 as Load_Button left it
}

TEST_F(MenuControlTest, TheBalanceShowsTheStoredCoinsAndCountsUpToAGainOverASecond) {
    store->setInt("coin", 340);
    openMenu();
    EXPECT_EQ(menu()["txtCoin"], "340");
    control()->GainCoins(200);
    EXPECT_EQ(store->getInt("coin"), 540);  // stored at once
    EXPECT_EQ(reportOf("Canvas/Main/CoinPlate/CoinIcon:Animator")["state"], "run");
    test::runFrames(*rt, 30);
    // Thirty frames are half a second, so about 340 + 100 = 440 should show; the bounds leave 40
    // coins either way.
    const int halfway = std::stoi(menu()["txtCoin"].get<std::string>());
    EXPECT_GT(halfway, 400);
    EXPECT_LT(halfway, 480);
    test::runFrames(*rt, 40);
    EXPECT_EQ(menu()["txtCoin"], "540");
    EXPECT_EQ(control()->Coin(), 540);
    EXPECT_EQ(reportOf("Canvas/Main/CoinPlate/CoinIcon:Animator")["state"], "idle");
}

TEST_F(MenuControlTest, AGainNearTheTopOfThirtyTwoBitsStopsThere) {
    store->setInt("coin", 2147483000);
    openMenu();
    // The plain sum would be 2147484000, which is 353 above the largest int, so only 647 coins are
    // added.
    control()->GainCoins(1000);
    test::runFrames(*rt, 70);
    EXPECT_EQ(store->getInt("coin"), 2147483647);
    EXPECT_EQ(menu()["txtCoin"], "2147483647");
}

TEST_F(MenuControlTest, EscapeOpensTheQuitConfirmationWhoseYesEndsTheRun) {
    openMenu();
    // The day's reward popup is over the menu on a first run, and the keys are its own.
    ASSERT_TRUE(tap("daily_close"));
    input->keyEvent(eng::Key::Escape, true);
    input->keyEvent(eng::Key::Escape, false);
    test::runFrames(*rt, 1);
    EXPECT_EQ(menu()["quitShown"], true);
    input->keyEvent(eng::Key::Escape, true);  // Escape again is its No
    input->keyEvent(eng::Key::Escape, false);
    test::runFrames(*rt, 1);
    EXPECT_EQ(menu()["quitShown"], false);
    // Closing the confirmation with Escape must not request the quit; only the Yes below does.
    EXPECT_FALSE(rt->quitRequested());
    ASSERT_TRUE(tap("quit"));
    ASSERT_TRUE(tap("quit_yes"));
    EXPECT_TRUE(rt->quitRequested());
}

}  // namespace
