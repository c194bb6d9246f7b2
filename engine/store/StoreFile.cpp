/*
 * Opens, checks, reads and writes the preferences database through SQLite. Opening runs a fixed
 * sequence: integrity check, identity marks, journal settings, table creation for an empty file,
 * then statement preparation. A failure on the way gives a status and a reason instead of a file,
 * and the status decides whether the caller sets the file aside or keeps retrying. Loading and
 * committing reuse the prepared statements held by the object, so they need a successful open
 * first. A store opened for reading has just the statement that loads.
 */
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// PRAGMA values cannot be bound parameters; these texts are constants of the code and never
// carry a key or a value.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kMarkFile = "PRAGMA application_id = 1414688628; PRAGMA user_version = 1;";
static_assert(StoreFile::kApplicationId == 1414688628 && StoreFile::kSchemaVersion == 1,
              "kMarkFile spells these numbers out");
constexpr int kSynchronousFull = 2;

// When rc is an error, first may still hold the rows that came before it.
struct Rows {
    int rc = SQLITE_OK;
    std::vector<std::string> first;  // the first column of every row, as text
};

// Runs one statement to its end. SQLITE_DONE is turned into SQLITE_OK, so callers test a single
// value for success; a failed prepare leaves no statement to finalize.
Rows query(sqlite3* db, const char* sql) {
    Rows r;
    sqlite3_stmt* st = nullptr;
    r.rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (r.rc != SQLITE_OK) return r;
    while ((r.rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        r.first.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (r.rc == SQLITE_DONE) r.rc = SQLITE_OK;
    sqlite3_finalize(st);
    return r;
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. Codes such as busy, I/O error or no permission are not damage, so
// the file stays where it is.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so s must stay alive and unchanged
// until the statement has run and its bindings are cleared. SQLite takes the length as an int,
// hence the size check before the cast.
int bindText(sqlite3_stmt* st, int index, const std::string& s) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    return sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

int traceCount(unsigned /*type*/, void* counter, void*, void*) {
    ++*static_cast<std::uint64_t*>(counter);
    return 0;
}

StoreFile::Opened fail(StoreFile::Status s, std::string reason) {
    StoreFile::Opened o;
    o.status = s;
    o.reason = std::move(reason);
    return o;
}

/// Our application id and layout version, read from an open, non-empty file.
StoreFile::Opened checkMarks(sqlite3* db) {
    Rows app = query(db, "PRAGMA application_id");
    Rows version = query(db, "PRAGMA user_version");
    if (app.rc != SQLITE_OK || version.rc != SQLITE_OK)
        return fail(StoreFile::Status::Unavailable, std::string("cannot read the file's marks: ") +
                                                        sqlite3_errmsg(db));
    // A SQLite database that never set an application id reports 0, so it is refused here as well.
    if (app.first.empty() || app.first[0] != std::to_string(StoreFile::kApplicationId))
        return fail(StoreFile::Status::Damaged, "not a preferences file of this game (application_id " +
                                                    (app.first.empty() ? "?" : app.first[0]) + ")");
    if (version.first.empty() || version.first[0] != std::to_string(StoreFile::kSchemaVersion))
        return fail(StoreFile::Status::Damaged,
                    "unknown layout version " + (version.first.empty() ? "?" : version.first[0]));
    StoreFile::Opened ok;
    ok.status = StoreFile::Status::Ok;
    return ok;
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
// An error while looking counts as not existing.
bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

StoreFile::StoreFile(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, traceCount, &statements_);
}

// Statements go before their connection. Those never prepared are null, which sqlite3_finalize
// ignores, so a half-opened store is destroyed the same way.
StoreFile::~StoreFile() {
    for (sqlite3_stmt* st : {begin_, commit_, rollback_, upsert_, selectAll_}) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

std::string StoreFile::message() const { return sqlite3_errmsg(db_); }

bool StoreFile::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

StoreFile::Opened StoreFile::open(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return fail(Status::Damaged, "a folder stands where the file should be");
    // A -wal without its database would be replayed into the new file: not ours to trust.
    if (!exists(path) && (exists(path + "-wal") || exists(path + "-shm")))
        return fail(Status::Damaged, "-wal/-shm files without their database");

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // must still be closed. Without one, the text comes from the code alone.
        std::string why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return fail(isDamage(rc) ? Status::Damaged : Status::Unavailable, why);
    }
    // From here f owns the connection, so each early return closes it before the caller renames or
    // reopens the file.
    std::unique_ptr<StoreFile> f(new StoreFile(raw));
    sqlite3_extended_result_codes(raw, 1);
    // Until the file has passed its checks, closing must not fold a -wal into it or delete
    // it: a damaged file goes aside together with its -wal as they were found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Opening a database does not yet read its contents, so a file that is not a database first
    // shows itself here, as an error code. Faults inside a real database come back as rows
    // instead, and a sound one gives the single row "ok".
    Rows check = query(raw, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK)
        return fail(isDamage(check.rc) ? Status::Damaged : Status::Unavailable,
                    "quick_check failed: " + f->message());
    if (check.first.size() != 1 || check.first[0] != "ok")
        return fail(Status::Damaged, "quick_check: " + (check.first.empty() ? "" : check.first[0]));

    // Zero pages means a file just created or one of zero bytes. It has no marks yet, so checking
    // them would report it as damaged.
    Rows pages = query(raw, "PRAGMA page_count");
    bool empty = pages.rc == SQLITE_OK && !pages.first.empty() && pages.first[0] == "0";
    if (!empty) {
        Opened marks = checkMarks(raw);
        if (marks.status != Status::Ok) return marks;
    }

    Opened o;
    Rows mode = query(raw, "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK || mode.first.empty() || mode.first[0] != "wal")
        o.warnings.push_back("journal_mode stays " + (mode.first.empty() ? "unknown" : mode.first[0]));
    // Setting the level returns no row, so a second query reads back what took effect.
    query(raw, "PRAGMA synchronous = FULL");
    Rows sync = query(raw, "PRAGMA synchronous");
    if (sync.first.empty() || sync.first[0] != std::to_string(kSynchronousFull))
        o.warnings.push_back("synchronous stays " + (sync.first.empty() ? "unknown" : sync.first[0]));

    if (empty) {
        // Table and marks in one transaction: a crash leaves either a sound file or an empty one.
        char* err = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once. If a statement fails midway, closing the
        // connection on return rolls the rest back.
        std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; " + kMarkFile + " COMMIT;";
        if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : "unknown error";
            sqlite3_free(err);
            return fail(Status::Unavailable, "cannot create the preferences table: " + why);
        }
    }
    std::string error;
    // Preparing compiles against the real schema, so it needs the table to exist and also proves
    // that it has the expected columns and a unique key.
    if (!f->prepare(error)) return fail(Status::Damaged, "no usable preferences table: " + error);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    o.file = std::move(f);
    o.status = Status::Ok;
    return o;
}

StoreFile::Opened StoreFile::openForReading(const std::string& path) {
    if (!exists(path)) return fail(Status::Unavailable, "there is no saved game to read");
    // immutable: no locks and no companion files, which a folder that takes no writes could
    // not hold. What a -wal left unfolded is not read; a clean exit folds it into the file.
    std::string uri = "file:";
    // In a URI, '?' starts the parameters, '#' the fragment and '%' an escape, so a path holding
    // them would name another file. '?' is 0x3F: the high half gives 3 and the low half F, so
    // "%3F" is written.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return fail(isDamage(rc) ? Status::Damaged : Status::Unavailable, why);
    }
    std::unique_ptr<StoreFile> f(new StoreFile(raw));
    Rows check = query(raw, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK || check.first.size() != 1 || check.first[0] != "ok")
        return fail(Status::Damaged, "quick_check failed: " + f->message());
    Rows pages = query(raw, "PRAGMA page_count");
    if (pages.rc == SQLITE_OK && !pages.first.empty() && pages.first[0] == "0")
        return fail(Status::Unavailable, "the saved game is empty");
    Opened marks = checkMarks(raw);
    if (marks.status != Status::Ok) return marks;
    // The statements for writing stay null here, so this store serves loadAll and not commit.
    if (sqlite3_prepare_v3(raw, "SELECT key, value FROM prefs", -1, 0, &f->selectAll_, nullptr) != SQLITE_OK)
        return fail(Status::Damaged, "no usable preferences table: " + f->message());
    Opened o;
    o.file = std::move(f);
    o.status = Status::Ok;
    return o;
}

bool StoreFile::prepare(std::string& error) {
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } const list[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&selectAll_, "SELECT key, value FROM prefs"},
    };
    for (const auto& s : list) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) != SQLITE_OK) {
            error = message();
            return false;
        }
    }
    return true;
}

// Fills out row by row, so a failure midway leaves earlier rows in it; the caller clears the map.
bool StoreFile::loadAll(PrefMap& out, int& skipped, std::string& error) {
    skipped = 0;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        // The text is fetched before its byte count, because fetching may convert the value. Using
        // the count keeps zero bytes inside a key.
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
        switch (sqlite3_column_type(selectAll_, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(selectAll_, 1);
            // 2147483647 is kept; 2147483648 is counted as skipped rather than cut to fit.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                ++skipped;
                break;
            }
            out[key] = static_cast<std::int32_t>(v);
            break;
        }
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
            out[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 1)));
            break;
        }
        default:
            ++skipped;
        }
    }
    sqlite3_reset(selectAll_);
    if (rc != SQLITE_DONE) {
        error = message();
        return false;
    }
    return true;
}

// Binds and runs the upsert once per write, stopping at the first failure. If BEGIN fails, for
// example because another process holds the write lock, no transaction is open and there is
// nothing to roll back.
bool StoreFile::commit(const std::vector<Write>& writes, std::string& error) {
    auto run = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        // A statement must be reset before it can be bound or run again.
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    };
    if (!run(begin_)) {
        error = message();
        return false;
    }
    bool ok = true;
    for (const Write& w : writes) {
        int rc = bindText(upsert_, 1, *w.key);
        if (rc == SQLITE_OK) {
            if (const auto* i = std::get_if<std::int32_t>(w.value))
                rc = sqlite3_bind_int(upsert_, 2, *i);
            else
                rc = bindText(upsert_, 2, std::get<std::string>(*w.value));
        }
        ok = rc == SQLITE_OK && run(upsert_);
        // Drops the pointers into the caller's strings, so the statement holds none after the
        // call.
        sqlite3_clear_bindings(upsert_);
        if (!ok) break;
    }
    // COMMIT can fail too and leave the transaction open, so it shares the rollback path below.
    if (ok) ok = run(commit_);
    if (ok) return true;
    // The message is taken before ROLLBACK, which would replace it with its own result.
    error = message();
    // Some errors (a full disk among them) already rolled the transaction back.
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return false;
}

}  // namespace eng
