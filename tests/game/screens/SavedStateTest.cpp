// The game's keys through the store: defaults before the first write, the level records under
// their keys, and the main menu's defaults written only for absent keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/SavedState.h"

namespace {

using namespace game;

// Checks the layer between the game's named keys and the preferences store. The key tables supply
// names for readInt and readText, while the record loaders add JSON parsing and fall back to
// defaults when a key is absent or unreadable. Reading must leave the store untouched, so presence
// of a key keeps meaning that something was saved. Each test starts from its own in-memory store.
TEST(SavedState, EveryKeyReadsItsDefaultOnTheFirstStart) {
    auto store = eng::PreferencesStore::inMemory();
    for (const IntKey& k : SaveKeys::kIntKeys) EXPECT_EQ(readInt(*store, k), 0) << k.name;
    for (const TextKey& k : SaveKeys::kTextKeys) EXPECT_EQ(readText(*store, k), "") << k.name;
    EXPECT_EQ(loadLevelRecord(*store, 0), dataLevel{});
    EXPECT_EQ(loadOutfitRecord(*store), (ListDataStore{{true, true, true, true}}));
    EXPECT_EQ(loadNotificationRecord(*store), NotificationData{});
    // Reading wrote nothing: a level never won keeps its key absent.
    EXPECT_FALSE(store->hasKey("datalevel0"));
    EXPECT_EQ(store->unsavedWrites(), 0u);
}

TEST(SavedState, KeyNamesAreTheStoredOnes) {
    std::set<std::string_view> names;
    for (const IntKey& k : SaveKeys::kIntKeys) names.insert(k.name);
    for (const TextKey& k : SaveKeys::kTextKeys) names.insert(k.name);
    // These spellings are what saved games hold, so they stay as they are, odd ones included:
    // under a changed name an existing value would no longer be found and would read as its
    // default.
    EXPECT_EQ(names, (std::set<std::string_view>{"selectlevel", "unlocklevel", "coin", "Player", "Count_Day",
                                                  "DLRewad", "rate", "data_store", "DateLogin", "gift",
                                                  "notification_data"}));
}

TEST(SavedState, MenuDefaultsAreWrittenOnlyWhenAbsent) {
    auto store = eng::PreferencesStore::inMemory();
    // The result tells whether a write took place: true here as both keys are absent, false for
    // coin, which has no menu default and so stays absent.
    EXPECT_TRUE(writeMenuDefaultIfMissing(*store, SaveKeys::kPlayer));
    EXPECT_TRUE(writeMenuDefaultIfMissing(*store, SaveKeys::kCountDay));
    EXPECT_EQ(readInt(*store, SaveKeys::kPlayer), 1);
    EXPECT_EQ(readInt(*store, SaveKeys::kCountDay), 1);
    EXPECT_FALSE(writeMenuDefaultIfMissing(*store, SaveKeys::kCoin));
    EXPECT_FALSE(store->hasKey("coin"));

    // A stored 0 counts as present. readInt gives 0 for an absent key as well, so the decision has
    // to rest on hasKey-style presence and not on the value.
    auto zeroes = eng::PreferencesStore::inMemory();
    zeroes->setInt("Player", 0);
    zeroes->setInt("Count_Day", 0);
    EXPECT_FALSE(writeMenuDefaultIfMissing(*zeroes, SaveKeys::kPlayer));
    EXPECT_FALSE(writeMenuDefaultIfMissing(*zeroes, SaveKeys::kCountDay));
    EXPECT_EQ(readInt(*zeroes, SaveKeys::kPlayer), 0);
    EXPECT_EQ(readInt(*zeroes, SaveKeys::kCountDay), 0);
}

TEST(SavedState, LevelRecordsLiveUnderDecimalKeys) {
    EXPECT_EQ(levelRecordKey(0), "datalevel0");
    EXPECT_EQ(levelRecordKey(7), "datalevel7");
    EXPECT_EQ(levelRecordKey(12), "datalevel12");

    auto store = eng::PreferencesStore::inMemory();
    saveLevelRecord(*store, 12, dataLevel{1200, {true, false, true}});
    EXPECT_EQ(store->getString("datalevel12"), R"({"bestScore":1200,"star":[true,false,true]})");
    EXPECT_EQ(loadLevelRecord(*store, 12), (dataLevel{1200, {true, false, true}}));
    // Level 1 must not pick up the record of level 12, though "datalevel1" is the beginning of
    // that key.
    EXPECT_EQ(loadLevelRecord(*store, 1), dataLevel{});
}

TEST(SavedState, AnUnreadableStoredRecordReadsFreshAndIsLeftAsItIs) {
    auto store = eng::PreferencesStore::inMemory();
    store->setString("datalevel4", R"({"bestScore":"lots"})");
    eng::LogCapture log;
    EXPECT_EQ(loadLevelRecord(*store, 4), dataLevel{});
    EXPECT_TRUE(log.contains("datalevel4")) << log.text();
    // The fallback is not written back, so the unreadable text is still there after the load.
    EXPECT_EQ(store->getString("datalevel4"), R"({"bestScore":"lots"})");
}

}  // namespace
