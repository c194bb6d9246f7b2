#pragma once
// Looking at a preferences file from outside the store, through a connection of the test's own.
#include <sqlite3.h>

#include <string>

namespace test {

/// The first column of the first row of `sql` on the file at `path`, or "<error: ...>".
inline std::string sqlValue(const std::string& path, const char* sql, int flags = SQLITE_OPEN_READWRITE) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        out = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        sqlite3_close_v2(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        out = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    } else if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "<null>";
    } else {
        out = "<no row>";
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out;
}

/// Runs `sql` on a live connection and returns its first value as text.
inline std::string sqlValue(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::string("<error: ") + sqlite3_errmsg(db) + ">";
    if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace test
