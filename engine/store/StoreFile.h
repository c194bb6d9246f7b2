#pragma once
// The preferences database on disk: one SQLite file in WAL mode with synchronous=FULL, so a
// committed frame survives a crash of the process and a loss of power. Only PreferencesStore
// uses it; every key and value reaches SQLite through bound parameters of prepared statements.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class StoreFile {
public:
    /// Marks the file as ours ("TRot"); a database with another id is someone else's file.
    static constexpr std::int32_t kApplicationId = 0x54526F74;
    /// The layout of the prefs table; bumped only if the table ever changes.
    static constexpr std::int32_t kSchemaVersion = 1;

    enum class Status {
        Ok,           ///< opened (or created) and checked
        Damaged,      ///< the file is there but is not a sound preferences file: set it aside
        Unavailable,  ///< the file cannot be opened at all (no permission, I/O error)
    };
    struct Opened {
        std::unique_ptr<StoreFile> file;  ///< set when status is Ok
        Status status = Status::Unavailable;
        std::string reason;               ///< why it is damaged or unavailable
        std::vector<std::string> warnings;  ///< opened, but a setting did not take
    };

    /// Opens `path`, creating it when it does not exist. An existing file must pass
    /// `PRAGMA quick_check` and carry our application id and layout version. An existing file
    /// of zero bytes (what a full disk can leave behind) is a new store, not a damaged one.
    static Opened open(const std::string& path);
    /// Opens an existing `path` for reading only, touching nothing beside it (no -wal or -shm
    /// is made): the saved game can still be shown when its folder takes no writes.
    static Opened openForReading(const std::string& path);

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    /// Reads every stored key. Rows of a type we never write are skipped and counted.
    bool loadAll(PrefMap& out, int& skipped, std::string& error);

    struct Write {
        const std::string* key;
        const PrefValue* value;
    };
    /// Writes these keys in one transaction. On failure nothing of it is kept (rolled back)
    /// and `error` holds SQLite's message.
    bool commit(const std::vector<Write>& writes, std::string& error);

    /// Statements SQLite has started on this connection, counted by SQLite's own trace hook:
    /// it proves whether a frame touched the file at all.
    std::uint64_t statementsRun() const { return statements_; }
    bool readOnly() const;
    sqlite3* handle() { return db_; }

private:
    explicit StoreFile(sqlite3* db);
    bool prepare(std::string& error);
    std::string message() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::uint64_t statements_ = 0;
};

}  // namespace eng
