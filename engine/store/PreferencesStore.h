#pragma once
// The preferences store: everything the game remembers between runs, as text keys holding a
// 32-bit integer or a text. Game code reaches it with `runtime().get<eng::PreferencesStore>()`.
//
// Reads come from memory. A write is visible to the next read at once and is committed to the
// file with the frame's other writes in one SQLite transaction at the end of the frame
// (`endFrame`), so a crash loses at most the writes of the frame it happened in and never
// leaves a half-written frame. A frame without writes does no I/O at all.
//
// When the file cannot be written (a full disk, a read-only file) the game goes on from memory:
// one warning is logged, the unsaved writes are kept, and every later frame's commit tries them
// again; when one succeeds, a line says so. When the file cannot even be opened for writing at
// start (a folder that is read-only or full), the saved game is read as it is and shown, and the
// store keeps trying to open it for writing every few seconds; nothing written meanwhile is
// lost. Nothing here throws into the game.
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/store/PrefValue.h"

struct sqlite3;

namespace eng {

class StoreFile;

class PreferencesStore : public Subsystem {
public:
    /// The database inside the data folder.
    static constexpr const char* kFileName = "prefs.db";

    /// The store of `folder`/prefs.db, created when missing. A damaged or foreign file is set
    /// aside with its -wal and -shm files (as prefs.db.damaged-<UTC time>) and the store starts
    /// fresh; one line in the log says so. When no file can be used at all (or `folder` is
    /// empty) the store keeps everything in memory. Never returns null.
    static std::unique_ptr<PreferencesStore> open(const std::string& folder);
    /// A store without a file (tests, or when no data folder can be had).
    static std::unique_ptr<PreferencesStore> inMemory();

    /// Commits whatever is still unsaved.
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// The integer under `key`; 0 when the key is missing or holds a text.
    std::int32_t getInt(std::string_view key) const;
    /// The text under `key`; empty when the key is missing or holds an integer.
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    /// A write replaces the key's value, whatever its type was.
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);

    /// "store": every key a write changed in this run with its value now, and how many
    /// transactions the file took ("commits") and how many writes wait for one ("unsaved").
    void report(nlohmann::json& out) const override;
    /// End of the frame: commits the frame's writes (nothing at all when there are none).
    void endFrame(Runtime&) override { commit(); }
    /// Commits the unsaved writes now in one transaction. False when they could not be saved
    /// and stay in memory for the next attempt.
    bool commit();

    /// At exit: commits what is unsaved, trying again for up to `patience` (another process may
    /// hold the file for a moment). False when writes are still unsaved at the end.
    bool flush(std::chrono::milliseconds patience);
    /// At exit, after flush: commits what is still unsaved (one more try) and closes the file,
    /// which folds its -wal into it, so a saved game read later without writing (a folder that
    /// takes no writes) shows everything. The store goes on in memory only. False when writes
    /// were still unsaved.
    bool close();
    /// The keys whose writes have not reached the file yet.
    std::vector<std::string> unsavedKeys() const;

    /// Whether a file backs the store (false for the in-memory store and after a fallback).
    bool persistent() const { return file_ != nullptr; }
    /// Writes made since the last successful commit.
    std::size_t unsavedWrites() const { return dirty_.size(); }
    /// Transactions committed to the file since it was opened.
    std::uint64_t commits() const { return commits_; }
    /// SQL statements the file has run since it was opened (0 without a file); a frame without
    /// writes leaves it unchanged.
    std::uint64_t statementsRun() const;
    /// The database path (empty in memory).
    const std::string& path() const { return path_; }
    /// The open connection, for tests that make the disk full or the file read-only. Null
    /// without a file.
    sqlite3* connection();
    /// Every key whose value a write changed since the store was opened (a headless run's
    /// report lists them).
    const std::set<std::string, std::less<>>& writtenKeys() const { return written_; }

private:
    PreferencesStore();
    void write(std::string_view key, PrefValue value);
    bool attach(const std::string& path);
    bool attachForReading(const std::string& path, const std::string& why);
    void waitForWrites(const std::string& path, const std::string& why);
    /// Tries, every few failed attempts, a fresh connection that can write to the file.
    bool reopen();
    bool commitToFile();

    /// Failed frames between attempts to reopen a file that takes no writes (about 2 s).
    static constexpr int kReopenEveryAttempts = 120;
    static constexpr int kFlushRetryMs = 50;

    PrefMap values_;
    std::set<std::string, std::less<>> dirty_;
    std::set<std::string, std::less<>> written_;
    std::unique_ptr<StoreFile> file_;
    std::string path_;
    std::string pendingPath_;  // the file that could only be read, until it opens for writing
    int reopenWait_ = 0;
    std::uint64_t commits_ = 0;
    bool failing_ = false;
};

}  // namespace eng
