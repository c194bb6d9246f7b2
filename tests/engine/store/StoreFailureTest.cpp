// A file that stops taking writes during play (read-only, disk full) must not stop the game: it
// goes on from memory, warns once, and saves everything once the file takes writes again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/StoreSql.h"
#include "engine/store/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

using eng::PreferencesStore;

class StoreFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeRuntime("");
        store = rt->add(PreferencesStore::open(folder.path()));
        ASSERT_TRUE(store->persistent());
        store->setInt("coin", 1);
        test::runFrames(*rt, 1);
        ASSERT_EQ(store->unsavedWrites(), 0u);
    }
    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(store->connection(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    /// Plays frames that each write something, as a level does while coins are taken.
    void playFrames(int n) {
        // From coin = 1, 20 frames give 21. The gift's letter changes with each frame, so each one
        // brings a real change, and its 4000 characters nearly fill a page of SQLite's default
        // 4096 bytes.
        for (int i = 0; i < n; ++i) {
            store->setInt("coin", store->getInt("coin") + 1);
            store->setString("gift", std::string(4000, static_cast<char>('a' + i % 26)));
            test::runFrames(*rt, 1);
        }
    }
    static long lines(const eng::LogCapture& log) {
        return std::count(log.text().begin(), log.text().end(), '\n');
    }

    // Members are destroyed in reverse order, so the runtime closes its store while the folder
    // still exists.
    test::TempFolder folder;
    std::unique_ptr<eng::Runtime> rt;
    // Owned by rt, so it dangles once rt is reset.
    PreferencesStore* store = nullptr;
};

TEST_F(StoreFailureTest, AReadOnlyFileKeepsTheGameGoingFromMemory) {
    exec("PRAGMA query_only = ON");
    eng::LogCapture log;
    playFrames(20);
    EXPECT_EQ(store->getInt("coin"), 21);
    // Counts keys waiting to be saved, coin and gift, not the 40 set calls behind them.
    EXPECT_EQ(store->unsavedWrites(), 2u);
    EXPECT_EQ(lines(log), 1) << log.text();
    EXPECT_TRUE(log.contains("cannot save")) << log.text();
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("coin"), 1);

    exec("PRAGMA query_only = OFF");
    // This frame writes nothing new; the values still waiting are enough to make it commit.
    test::runFrames(*rt, 1);
    EXPECT_EQ(store->unsavedWrites(), 0u);
    EXPECT_TRUE(log.contains("works again")) << log.text();
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("coin"), 21);
}

TEST_F(StoreFailureTest, AFullDiskKeepsTheGameGoingAndLaterCommitsRetry) {
    int pages = std::stoi(test::sqlValue(store->connection(), "PRAGMA page_count"));
    // Capping the file at its present size stops it from growing, as a full disk would.
    exec("PRAGMA max_page_count = " + std::to_string(pages));
    eng::LogCapture log;
    playFrames(20);
    EXPECT_EQ(store->getInt("coin"), 21);
    EXPECT_EQ(store->getString("gift").size(), 4000u);
    EXPECT_GT(store->unsavedWrites(), 0u);
    EXPECT_EQ(lines(log), 1) << log.text();
    EXPECT_TRUE(log.contains("full")) << log.text();
    // Nothing of the failed frames reached the file, not even part of one.
    auto meanwhile = PreferencesStore::open(folder.path());
    // A new coin value alone needs no extra page, but it shares a transaction with the gift, so
    // both are rolled back and the file keeps 1.
    EXPECT_EQ(meanwhile->getInt("coin"), 1);
    EXPECT_FALSE(meanwhile->hasKey("gift"));

    exec("PRAGMA max_page_count = 1000000");
    test::runFrames(*rt, 1);
    EXPECT_EQ(store->unsavedWrites(), 0u);
    auto after = PreferencesStore::open(folder.path());
    EXPECT_EQ(after->getInt("coin"), 21);
    EXPECT_EQ(after->getString("gift"), store->getString("gift"));
}

/// A saved game whose folder takes no writes: a folder stands where SQLite must put one of the
/// file's companions (its shared-memory index, its write-ahead log), as when the folder is
/// read-only or full and that file cannot be made.
class UnwritableFolderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        {
            // The inner scope closes this store first. SQLite then folds its log into the main
            // file and removes the companions, leaving the name free for the folder made below.
            auto first = PreferencesStore::open(folder.path());
            first->setInt("coin", 300);
            first->setString("datalevel0", "{\"bestScore\":900,\"star\":[true,false,true]}");
            ASSERT_TRUE(first->commit());
        }
        std::filesystem::create_directory(shm());
    }
    // Despite its name, this gives the path of either companion, as the test's parameter is "-shm"
    // or "-wal".
    std::string shm() const { return folder.file(std::string(PreferencesStore::kFileName) + GetParam()); }

    test::TempFolder folder;
};

TEST_P(UnwritableFolderTest, ShowsTheSavedGameAndSavesOnceTheFolderTakesWritesAgain) {
    eng::LogCapture log;
    auto rt = test::makeRuntime("");
    auto* store = rt->add(PreferencesStore::open(folder.path()));
    EXPECT_EQ(store->getInt("coin"), 300);  // the saved game, not a fresh one
    EXPECT_EQ(store->getString("datalevel0"), "{\"bestScore\":900,\"star\":[true,false,true]}");
    // 200 failing frames take coin from 300 to 500, yet may add only one line to the log.
    for (int i = 0; i < 200; ++i) {
        store->setInt("coin", store->getInt("coin") + 1);
        test::runFrames(*rt, 1);
    }
    EXPECT_TRUE(log.contains("cannot save")) << log.text();
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    // datalevel0 was loaded and never changed, so it does not count as unsaved.
    EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"coin"});

    std::filesystem::remove(shm());  // space comes back
    // Saving need not resume in the very next frame; up to 130 frames are allowed, and coin keeps
    // changing meanwhile.
    for (int i = 0; i < 130 && store->unsavedWrites() > 0; ++i) {
        store->setInt("coin", store->getInt("coin") + 1);
        test::runFrames(*rt, 1);
    }
    EXPECT_EQ(store->unsavedWrites(), 0u);
    EXPECT_TRUE(log.contains("works again")) << log.text();
    // Read before the reset, which destroys the store this pointer refers to.
    const int shown = store->getInt("coin");
    rt.reset();
    auto after = PreferencesStore::open(folder.path());
    EXPECT_EQ(after->getInt("coin"), shown);
    EXPECT_TRUE(after->hasKey("datalevel0"));
}

TEST_P(UnwritableFolderTest, AFlushAtExitSaysWhatCouldNotBeSaved) {
    eng::LogCapture log;
    auto store = PreferencesStore::open(folder.path());
    store->setInt("coin", 301);
    store->setInt("selectlevel", 4);
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->flush(std::chrono::milliseconds(120)));
    // The flush must use up its whole allowance before giving up, as the obstacle could go away in
    // the meantime.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(120));
    EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"coin", "selectlevel"}));

    std::filesystem::remove(shm());
    // The failed flush kept both values, so the same store can save them now without their being
    // set again.
    EXPECT_TRUE(store->flush(std::chrono::milliseconds(120)));
    EXPECT_TRUE(store->unsavedKeys().empty());
    store.reset();
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("selectlevel"), 4);
}

// Test names may not contain a dash, so "-shm" becomes "shm".
INSTANTIATE_TEST_SUITE_P(Blocked, UnwritableFolderTest, ::testing::Values("-shm", "-wal"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
