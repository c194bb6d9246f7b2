// The store's contract with the game: reads from memory, writes visible at once, one commit at
// the end of a frame that wrote something, and no I/O at all in a frame that did not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreSql.h"
#include "engine/store/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

using eng::PreferencesStore;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        rt = test::makeRuntime("");
        store = rt->add(PreferencesStore::open(folder.path()));
        ASSERT_TRUE(store->persistent());
    }
    std::string dbPath() const { return folder.file(PreferencesStore::kFileName); }

    test::TempFolder folder;
    std::unique_ptr<eng::Runtime> rt;
    PreferencesStore* store = nullptr;
};

TEST_F(PreferencesStoreTest, MissingKeysAndKeysOfTheOtherTypeReadAsDefaults) {
    EXPECT_EQ(store->getInt("coin"), 0);
    EXPECT_EQ(store->getString("gift"), "");
    EXPECT_FALSE(store->hasKey("coin"));
    store->setString("coin", "12");
    store->setInt("gift", 5);
    EXPECT_EQ(store->getInt("coin"), 0);
    EXPECT_EQ(store->getString("gift"), "");
    EXPECT_TRUE(store->hasKey("coin"));
    EXPECT_TRUE(store->hasKey("gift"));
}

TEST_F(PreferencesStoreTest, WritesAreVisibleAtOnceAndDurableAfterTheFrame) {
    store->setInt("coin", 250);
    store->setString("DateLogin", "532024");
    EXPECT_EQ(store->getInt("coin"), 250);
    EXPECT_EQ(store->getString("DateLogin"), "532024");
    // Nothing reaches the file before the frame ends.
    EXPECT_EQ(PreferencesStore::open(folder.path())->hasKey("coin"), false);

    test::runFrames(*rt, 1);
    EXPECT_EQ(store->unsavedWrites(), 0u);
    // A second store opened while the first still runs (so its closing commit cannot help).
    auto reopened = PreferencesStore::open(folder.path());
    EXPECT_EQ(reopened->getInt("coin"), 250);
    EXPECT_EQ(reopened->getString("DateLogin"), "532024");
}

TEST_F(PreferencesStoreTest, AFrameWithoutWritesDoesNoIo) {
    store->setInt("coin", 1);
    test::runFrames(*rt, 1);
    std::uint64_t statements = store->statementsRun();
    std::uint64_t commits = store->commits();
    test::runFrames(*rt, 10);
    // Writing the value a key already holds is not a write either.
    store->setInt("coin", 1);
    test::runFrames(*rt, 1);
    EXPECT_EQ(store->statementsRun(), statements);
    EXPECT_EQ(store->commits(), commits);

    store->setInt("coin", 2);
    store->setInt("rate", 1);
    store->setString("gift", "x");
    test::runFrames(*rt, 1);
    EXPECT_EQ(store->commits(), commits + 1);
    // BEGIN, three upserts, COMMIT: the frame's writes share one transaction.
    EXPECT_EQ(store->statementsRun(), statements + 5);
}

TEST_F(PreferencesStoreTest, ValuesRoundTripThroughTheFileExactly) {
    const std::string awkward("nul\0inside, \xC3\xA9t\xC3\xA9, 'quote\"; DROP TABLE prefs; --", 48);
    store->setInt("min", std::numeric_limits<std::int32_t>::min());
    store->setInt("max", std::numeric_limits<std::int32_t>::max());
    store->setString(awkward, awkward);
    store->setString("", "empty key");
    store->setString("changes type", "text first");
    test::runFrames(*rt, 1);
    store->setInt("changes type", 7);
    test::runFrames(*rt, 1);

    auto reopened = PreferencesStore::open(folder.path());
    EXPECT_EQ(reopened->getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened->getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened->getString(awkward), awkward);
    EXPECT_EQ(reopened->getString(""), "empty key");
    EXPECT_EQ(reopened->getInt("changes type"), 7);
    EXPECT_EQ(reopened->getString("changes type"), "");
}

TEST_F(PreferencesStoreTest, TheFileIsMarkedAndRunsInWalWithFullSync) {
    store->setInt("coin", 1);
    test::runFrames(*rt, 1);
    EXPECT_EQ(test::sqlValue(store->connection(), "PRAGMA synchronous"), "2");
    EXPECT_EQ(test::sqlValue(dbPath(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(test::sqlValue(dbPath(), "PRAGMA application_id"), std::to_string(eng::StoreFile::kApplicationId));
    EXPECT_EQ(test::sqlValue(dbPath(), "PRAGMA user_version"), std::to_string(eng::StoreFile::kSchemaVersion));
}

TEST_F(PreferencesStoreTest, UnsavedWritesAreCommittedWhenTheStoreCloses) {
    store->setInt("coin", 9);
    rt.reset();  // the runtime frees its modules without running another frame
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("coin"), 9);
}

TEST_F(PreferencesStoreTest, TheExitSkipsACommitWithNothingNewAndClosingFoldsTheJournalIn) {
    store->setInt("coin", 40);
    store->setString("DateLogin", "532024");
    test::runFrames(*rt, 1);
    // Nothing new since the frame's commit: the exit's flush touches nothing, fsync included.
    const std::uint64_t statements = store->statementsRun();
    EXPECT_TRUE(store->flush(std::chrono::milliseconds(0)));
    EXPECT_EQ(store->statementsRun(), statements);

    store->setInt("coin", 41);  // a write the last frame did not commit
    ASSERT_TRUE(std::filesystem::exists(dbPath() + "-wal"));
    EXPECT_TRUE(store->close());
    EXPECT_FALSE(store->persistent());
    // Closed, the file holds everything itself: a reader that may not touch the folder (the
    // saved game shown from a folder that takes no writes) reads no -wal and still sees it all.
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-wal"));
    eng::StoreFile::Opened reading = eng::StoreFile::openForReading(dbPath());
    ASSERT_EQ(reading.status, eng::StoreFile::Status::Ok) << reading.reason;
    eng::PrefMap values;
    int skipped = 0;
    std::string error;
    ASSERT_TRUE(reading.file->loadAll(values, skipped, error)) << error;
    EXPECT_EQ(values["coin"], eng::PrefValue(41));
    EXPECT_EQ(values["DateLogin"], eng::PrefValue(std::string("532024")));
}

TEST(PreferencesStoreMemory, WorksWithoutAFile) {
    eng::LogCapture log;
    auto rt = test::makeRuntime("");
    auto* store = rt->add(PreferencesStore::inMemory());
    store->setInt("coin", 3);
    test::runFrames(*rt, 2);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("coin"), 3);
    EXPECT_EQ(store->unsavedWrites(), 0u);
    EXPECT_EQ(log.text(), "");
}

TEST(PreferencesStoreMemory, AFolderThatCannotHoldTheFileFallsBackToMemory) {
    test::TempFolder folder;
    eng::LogCapture log;
    auto store = PreferencesStore::open(folder.file("missing/deeper"));
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(log.contains("memory only")) << log.text();
    store->setInt("coin", 4);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->getInt("coin"), 4);
}

}  // namespace
