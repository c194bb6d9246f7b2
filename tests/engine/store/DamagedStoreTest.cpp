// A file that is not a sound preferences file of this game is set aside with its -wal and -shm
// files at start-up, the store starts fresh in its place, and one log line says so.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::PreferencesStore;

// Runs start-ups against files that are broken in different ways. Each row of a table holds a
// function that lays the damage into a temporary folder; the parameterised test then opens a store
// there, looks at the log and at the names left in the folder, and checks that the new store
// works. The damage has to be complete before the store is opened, since the checks happen inside
// open. Separate tests cover a sound file, two damaged starts in a row and a file of zero bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A real store with enough keys to span many pages, closed so everything is in the main file.
void makeGoodStore(const std::string& folder) {
    // 300 values of 200 characters come to about 60,000 bytes, so cutting the file in half removes
    // real content. The store is destroyed on return, before a caller edits the file.
    auto store = PreferencesStore::open(folder);
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->commit();
}

// Goes past the store with a plain SQLite connection, so a test can write what the store itself
// would not. The connection is closed before returning, so it holds no lock when the store opens
// the file.
void sqlExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One kind of damage. The name becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores; make gets the folder and the full path of the database file in
// it.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& folder, const std::string& db)> make;
    bool companions;  // also leave -wal and -shm files that must travel with it
};

const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases = {
        {"Truncated",
         [](const std::string& folder, const std::string& db) {
             makeGoodStore(folder);
             // The header survives but promises more pages than remain. SQLite page sizes are
             // powers of two from 512 up, so half the size plus 100 also ends inside a page.
             fs::resize_file(db, fs::file_size(db) / 2 + 100);
         },
         false},
        {"Garbage",
         [](const std::string&, const std::string& db) {
             std::string bytes;
             // A fixed formula gives the same bytes on every run. The first one is 13, so the file
             // cannot start with the "SQLite format 3" text of a real database.
             for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
             writeBytes(db, bytes);
         },
         true},
        {"ZeroedHeader",
         [](const std::string& folder, const std::string& db) {
             makeGoodStore(folder);
             std::string bytes = readBytes(db);
             // SQLite's file header is the first 100 bytes; the pages after it keep their content.
             std::fill_n(bytes.begin(), 100, '\0');
             writeBytes(db, bytes);
         },
         true},
        {"FolderInItsPlace",
         [](const std::string&, const std::string& db) {
             fs::create_directory(db);
             // A file inside keeps the folder from being empty, so a plain remove could not clear
             // it out of the way.
             writeBytes(db + "/inside", "x");
         },
         true},
        {"ForeignDatabase",
         [](const std::string&, const std::string& db) {
             // This is a valid SQLite database, so only its content and marks can show that it is
             // not a preferences file.
             sqlExec(db.c_str(), "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('hello');");
         },
         false},
        {"WrongApplicationId",
         [](const std::string& folder, const std::string& db) {
             makeGoodStore(folder);
             // Tables and values stay sound; the application id alone makes this file foreign.
             sqlExec(db.c_str(), "PRAGMA application_id = 42;");
         },
         false},
        {"CompanionsWithoutDatabase",
         [](const std::string&, const std::string& db) { writeBytes(db + "-wal", "stale"); }, false},
    };
    return cases;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideAndReplacedByAFreshStore) {
    test::TempFolder folder;
    const std::string db = folder.file(PreferencesStore::kFileName);
    // The damage comes first: SQLite would treat companions that already lay there as its own
    // while make works on the database.
    GetParam().make(folder.path(), db);
    if (GetParam().companions) {
        writeBytes(db + "-wal", "wal bytes");
        writeBytes(db + "-shm", "shm bytes");
    }

    // Capturing starts after the damage is done, so the single line counted below comes from this
    // open alone.
    eng::LogCapture log;
    auto store = PreferencesStore::open(folder.path());
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_TRUE(log.contains("damaged")) << log.text();
    EXPECT_TRUE(log.contains("fresh")) << log.text();

    std::vector<std::string> aside;
    for (const auto& e : fs::directory_iterator(folder.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            aside.push_back(e.path().filename().string());
    // A name sorts before its longer forms, and "-shm" before "-wal", so with companions the order
    // is database, -shm, -wal.
    std::sort(aside.begin(), aside.end());
    ASSERT_FALSE(aside.empty());
    // With only a stale -wal set aside, the first name ends in "-wal"; the cut leaves the shared
    // base name. Without that ending, find gives npos and the whole name is kept.
    EXPECT_TRUE(log.contains(aside[0].substr(0, aside[0].find("-wal")))) << log.text();
    if (GetParam().companions) {
        // The -shm is only an index that SQLite rebuilds from the -wal, so its bytes may change.
        ASSERT_EQ(aside.size(), 3u);
        EXPECT_EQ(aside[1], aside[0] + "-shm");
        EXPECT_EQ(readBytes(folder.file(aside[2])), "wal bytes");
    }

    ASSERT_TRUE(store->persistent());
    // The cases built from a good store did hold key0, so finding it here would mean old data had
    // leaked into the fresh store.
    EXPECT_FALSE(store->hasKey("key0"));
    store->setInt("coin", 77);
    EXPECT_TRUE(store->commit());
    // A second capture shows that the replacement counts as sound: the next open reads 77 and logs
    // nothing.
    eng::LogCapture again;
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("coin"), 77);
    EXPECT_EQ(again.text(), "");
}

INSTANTIATE_TEST_SUITE_P(AtStart, DamagedStoreTest, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStore, ASoundFileIsKeptAsItIs) {
    test::TempFolder folder;
    makeGoodStore(folder.path());
    eng::LogCapture log;
    auto store = PreferencesStore::open(folder.path());
    EXPECT_EQ(log.text(), "");
    // The last key written is checked: 299 % 26 is 13, so its value is 200 times the letter n.
    EXPECT_EQ(store->getString("key299"), std::string(200, 'a' + 299 % 26));
}

TEST(DamagedStore, TwoDamagedStartsKeepBothCopies) {
    test::TempFolder folder;
    const std::string db = folder.file(PreferencesStore::kFileName);
    eng::LogCapture log;
    writeBytes(db, "first garbage that is not a database at all........................................");
    // The returned store is a temporary that closes at the end of this statement, so the next
    // write replaces a file no longer in use.
    PreferencesStore::open(folder.path());
    writeBytes(db, "second garbage that is not a database either.......................................");
    PreferencesStore::open(folder.path());
    int copies = 0;
    for (const auto& e : fs::directory_iterator(folder.path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++copies;
    // Both starts run within moments of each other, so the second copy needs a name of its own or
    // it would replace the first.
    EXPECT_EQ(copies, 2);
}

}  // namespace

namespace {

TEST(DamagedStore, AnEmptyFileIsANewStoreNotADamagedOne) {
    // A full disk can leave a file of zero bytes behind; nothing was ever saved in it.
    test::TempFolder folder;
    writeBytes(folder.file(PreferencesStore::kFileName), "");
    eng::LogCapture log;
    auto store = PreferencesStore::open(folder.path());
    EXPECT_EQ(log.text(), "");
    ASSERT_TRUE(store->persistent());
    store->setInt("coin", 5);
    EXPECT_TRUE(store->commit());
    for (const auto& e : fs::directory_iterator(folder.path()))
        EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    // Closes the first store, so the 5 read next can only come from the file.
    store.reset();
    EXPECT_EQ(PreferencesStore::open(folder.path())->getInt("coin"), 5);
}

}  // namespace
