#include "engine/store/PreferencesStore.h"

#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/StoreFile.h"

namespace eng {
namespace {

constexpr const char* kMemoryOnly = "; progress is kept in memory only";

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::~PreferencesStore() { commit(); }

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore());
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::string& folder) {
    std::unique_ptr<PreferencesStore> store(new PreferencesStore());
    // An empty folder means the caller could not get one and has said why.
    if (!folder.empty()) store->attach(folder + "/" + kFileName);
    return store;
}

bool PreferencesStore::attach(const std::string& path) {
    StoreFile::Opened opened = StoreFile::open(path);
    if (opened.status == StoreFile::Status::Damaged) {
        std::string error;
        std::string aside = setAsideDamaged(path, error);
        if (aside.empty()) {
            logLine("preferences: " + path + " is damaged (" + opened.reason +
                    ") and cannot be set aside (" + error + ")" + kMemoryOnly);
            return false;
        }
        std::string reason = std::move(opened.reason);
        opened = StoreFile::open(path);
        if (opened.status != StoreFile::Status::Ok) {
            logLine("preferences: " + path + " was damaged (" + reason + ") and was set aside as " +
                    aside + ", but a fresh file cannot be made (" + opened.reason + ")" + kMemoryOnly);
            return false;
        }
        logLine("preferences: " + path + " was damaged (" + reason + "); set aside as " + aside +
                ", starting with fresh preferences");
    } else if (opened.status == StoreFile::Status::Unavailable) {
        return attachForReading(path, opened.reason);
    }
    for (const std::string& w : opened.warnings)
        logLine("preferences: " + path + ": " + w + "; saved progress may not survive a power loss");

    int skipped = 0;
    std::string error;
    if (!opened.file->loadAll(values_, skipped, error)) {
        values_.clear();
        logLine("preferences: cannot read " + path + " (" + error + ")" + kMemoryOnly);
        return false;
    }
    if (skipped > 0)
        logLine("preferences: " + path + ": ignored " + std::to_string(skipped) +
                " entries that are neither a 32-bit integer nor a text");
    if (opened.file->readOnly()) {
        // SQLite opens a file it cannot write read-only; that connection would never take a
        // write again, so it is let go and the file reopened once it can be written.
        waitForWrites(path, "the file or its folder takes no writes");
        return false;
    }
    path_ = path;
    file_ = std::move(opened.file);
    return true;
}

void PreferencesStore::waitForWrites(const std::string& path, const std::string& why) {
    pendingPath_ = path;
    failing_ = true;  // said once here; the failing attempts that follow stay quiet
    logLine("preferences: cannot save to " + path + " (" + why +
            "); showing the saved game, but progress cannot be saved until it can");
}

bool PreferencesStore::attachForReading(const std::string& path, const std::string& why) {
    // The folder may take no writes (read-only, full) while the saved game in it reads fine:
    // show that game rather than a fresh one, and keep trying to open it for writing.
    StoreFile::Opened reading = StoreFile::openForReading(path);
    int skipped = 0;
    std::string error;
    if (reading.status == StoreFile::Status::Ok && reading.file->loadAll(values_, skipped, error)) {
        waitForWrites(path, why);
        return false;
    }
    values_.clear();
    logLine("preferences: cannot open " + path + " (" + why + ")" + kMemoryOnly);
    return false;
}

bool PreferencesStore::reopen() {
    if (++reopenWait_ < kReopenEveryAttempts) return false;
    reopenWait_ = 0;
    if (pendingPath_.empty()) pendingPath_ = path_;
    // SQLite shares a file's locks and index among the connections of a process: the old
    // connection goes first, or the new one inherits its inability to write.
    file_.reset();
    path_.clear();
    const std::string path = pendingPath_;
    StoreFile::Opened opened = StoreFile::open(path);
    if (opened.status != StoreFile::Status::Ok || opened.file->readOnly()) return false;
    // What memory holds is newer than the file: the unsaved writes go in on top of it.
    file_ = std::move(opened.file);
    path_ = path;
    pendingPath_.clear();
    return true;
}

std::int32_t PreferencesStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* i = std::get_if<std::int32_t>(&it->second);
    return i ? *i : 0;
}

std::string PreferencesStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
}

bool PreferencesStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void PreferencesStore::write(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        // Code that writes the same value every frame must not make every frame do I/O.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    if (written_.find(key) == written_.end()) written_.emplace(key);
}

bool PreferencesStore::commit() {
    if (dirty_.empty()) return true;
    if (!file_) {
        if (pendingPath_.empty()) {  // a store in memory only: nothing to save to
            dirty_.clear();
            return true;
        }
        if (!reopen()) return false;
    }
    if (!commitToFile()) {
        // A connection may stay unable to write after the cause went away (SQLite falls back to
        // reading when the folder could not hold its companion files): a fresh one may not.
        if (!reopen() || !commitToFile()) return false;
    }
    dirty_.clear();
    ++commits_;
    if (failing_) logLine("preferences: saving to " + path_ + " works again");
    failing_ = false;
    reopenWait_ = 0;
    return true;
}

bool PreferencesStore::commitToFile() {
    std::vector<StoreFile::Write> writes;
    writes.reserve(dirty_.size());
    for (const std::string& key : dirty_) writes.push_back({&key, &values_.find(key)->second});
    std::string error;
    if (file_->commit(writes, error)) return true;
    if (!failing_)
        logLine("preferences: cannot save to " + path_ + " (" + error +
                "); the game goes on from memory and tries again each frame");
    failing_ = true;
    return false;
}

bool PreferencesStore::flush(std::chrono::milliseconds patience) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (true) {
        reopenWait_ = kReopenEveryAttempts;  // at exit every attempt may reopen the file
        if (commit()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kFlushRetryMs));
    }
}

bool PreferencesStore::close() {
    const bool saved = commit();
    file_.reset();
    path_.clear();
    pendingPath_.clear();
    return saved;
}

std::vector<std::string> PreferencesStore::unsavedKeys() const {
    return std::vector<std::string>(dirty_.begin(), dirty_.end());
}

std::uint64_t PreferencesStore::statementsRun() const { return file_ ? file_->statementsRun() : 0; }

sqlite3* PreferencesStore::connection() { return file_ ? file_->handle() : nullptr; }

}  // namespace eng

namespace eng {

void PreferencesStore::report(nlohmann::json& out) const {
    nlohmann::json keys = nlohmann::json::object();
    for (const std::string& key : written_) {
        auto it = values_.find(key);
        if (it == values_.end()) continue;
        if (const auto* i = std::get_if<std::int32_t>(&it->second)) keys[key] = *i;
        else if (const auto* t = std::get_if<std::string>(&it->second)) keys[key] = *t;
    }
    out["store"] = {{"keysWritten", std::move(keys)}, {"commits", commits_}, {"unsaved", dirty_.size()}};
}

}  // namespace eng
