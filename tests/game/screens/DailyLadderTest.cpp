// The daily ladder's rules on a bare store: what each day pays, when the popup shows, and that
// the ladder neither goes back nor offers the same outfit at every opening of the menu.
#include <gtest/gtest.h>

#include <limits>

#include "engine/store/PreferencesStore.h"
#include "game/screens/CoinBalance.h"
#include "game/screens/DailyLadder.h"

namespace {

using game::DailyLadder;

struct DailyLadderTest : ::testing::Test {
    std::unique_ptr<eng::PreferencesStore> store = eng::PreferencesStore::inMemory();
    game::ListDataStore outfits = game::ListDataStore::builtInDefault();
    /// One menu creation on the date `today`: the check, then the date written.
    bool open(const char* today) {
        bool shown = DailyLadder::check(*store, today, outfits);
        DailyLadder::recordLogin(*store, today);
        return shown;
    }
};

TEST_F(DailyLadderTest, EachDayPaysItsStepAndTheVideoDoublesIt) {
    struct Case {
        int day, plain, doubled;
    } cases[] = {{1, 50, 100},    {2, 100, 200},   {3, 200, 400}, {4, 500, 1000}, {5, 1000, 2000},
                 {6, 2000, 4000}, {7, 0, 0},       {8, 0, 0},     {0, 0, 0},      {-3, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DailyLadder::payoutFor(c.day, false), c.plain) << "day " << c.day;
        EXPECT_EQ(DailyLadder::payoutFor(c.day, true), c.doubled) << "day " << c.day;
    }
}

TEST_F(DailyLadderTest, APayoutRaisesTheBalanceOnceAndClimbsOneStep) {
    store->setInt("Count_Day", 4);
    store->setInt("coin", 30);
    auto p = DailyLadder::pay(*store, true);
    EXPECT_EQ(p.from, 30);
    EXPECT_EQ(p.to, 1030);
    EXPECT_EQ(store->getInt("coin"), 1030);
    EXPECT_EQ(store->getInt("Count_Day"), 5);
    EXPECT_EQ(store->getInt("DLRewad"), 1);

    // From day 7 on collecting pays nothing and the ladder stays where it is.
    store->setInt("Count_Day", 7);
    p = DailyLadder::pay(*store, false);
    EXPECT_EQ(p.from, p.to);
    EXPECT_EQ(store->getInt("coin"), 1030);
    EXPECT_EQ(store->getInt("Count_Day"), 7);
}

TEST_F(DailyLadderTest, ABalanceNearTheLimitStopsAtItInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    store->setInt("Count_Day", 6);
    store->setInt("coin", kMax - 1000);
    EXPECT_EQ(DailyLadder::pay(*store, true).to, kMax);
    EXPECT_EQ(store->getInt("coin"), kMax);
    EXPECT_EQ(game::CoinBalance::add(kMax, 200), kMax);
    EXPECT_EQ(game::CoinBalance::add(-50, 200), 150);
    EXPECT_EQ(game::CoinBalance::add(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::min());
}

TEST_F(DailyLadderTest, ThePopupShowsOncePerDateUntilCollected) {
    store->setInt("Count_Day", 1);
    EXPECT_TRUE(open("532026"));   // first start: no stored date
    EXPECT_TRUE(open("532026"));   // not collected yet: again the same date
    DailyLadder::pay(*store, false);
    EXPECT_FALSE(open("532026"));  // collected today
    EXPECT_TRUE(open("632026"));   // a new date: the next step
    EXPECT_EQ(store->getInt("DLRewad"), 0);
    // Missing days costs nothing: a week later the ladder is where it was.
    EXPECT_TRUE(open("1332026"));
    EXPECT_EQ(store->getInt("Count_Day"), 2);
}

TEST_F(DailyLadderTest, TheOwnedOutfitIsOfferedOncePerDateNotAtEveryOpening) {
    store->setInt("Count_Day", 7);
    EXPECT_TRUE(open("1032026"));
    EXPECT_FALSE(open("1032026"));  // shown today already, nothing left to collect
    EXPECT_TRUE(open("1132026"));
    DailyLadder::claimOutfit(*store, outfits);  // collecting again changes nothing
    EXPECT_EQ(store->getInt("Count_Day"), 7);
    EXPECT_TRUE(outfits.player[DailyLadder::kOutfitSlot]);
    EXPECT_FALSE(open("1132026"));
}

TEST_F(DailyLadderTest, AnOutfitNotYetOwnedWaitsUntilItIsCollected) {
    store->setInt("Count_Day", 9);
    outfits.player = {true, true, true, false};
    EXPECT_TRUE(open("1032026"));
    EXPECT_TRUE(open("1032026"));
    DailyLadder::claimOutfit(*store, outfits);
    EXPECT_EQ(outfits.player, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(open("1032026"));
    // A record too short to have the slot grows to it.
    outfits.player = {true};
    DailyLadder::claimOutfit(*store, outfits);
    EXPECT_EQ(outfits.player, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
