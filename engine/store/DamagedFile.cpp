/*
 * Gives a database and its side files one new shared name: a UTC stamp forms the base, a number is
 * added until none of the three names is taken, then the files present are renamed.
 */
#include "engine/store/DamagedFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The empty suffix stands for the database itself, which is therefore renamed first.
constexpr std::array<const char*, 3> kCompanions = {"", "-wal", "-shm"};

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Checks the link itself, so a dangling symlink also counts as taken.
bool anyExists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    return false;
}

}  // namespace

std::string setAsideDamaged(const std::string& path, std::string& error) {
    // Two damaged starts within one second must not overwrite the first one set aside.
    std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    // A single leftover companion rules a name out; the next tries end in -2, then -3.
    for (int n = 2; anyExists(target); ++n) target = base + "-" + std::to_string(n);

    for (const char* suffix : kCompanions) {
        std::error_code ec;
        std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace eng
