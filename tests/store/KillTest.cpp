// The parent of the store kill test: starts the child again and again, kills it with SIGKILL at
// a random moment (during start-up, between commits, in the middle of one), and after each kill
// checks the file as the next start of the game would find it:
//   - PRAGMA quick_check says "ok" (and the store, opened now and then, sets nothing aside);
//   - every key holds the same generation (no half-applied frame);
//   - that generation is at least the last one the child reported committed, and at most the
//     one it had begun.
// Usage: tr_store_kill_test <child program> [kills] [seed]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "KillTestKeys.h"
#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

/// The longest the parent waits for a child's first line before calling it stuck.
constexpr int kStartTimeoutMs = 5000;
/// Kills aimed at start-up come within this many microseconds of the spawn.
constexpr int kStartupWindowUs = 3000;
/// Other kills wait for 1 to this many report lines (so for up to three commits), then for up
/// to kAfterLineUs: whatever the speed of the disk, they land before, inside and between commits.
constexpr int kMaxLinesBeforeKill = 6;
constexpr int kAfterLineUs = 1500;
/// One kill in this many is aimed at start-up.
constexpr int kStartupShare = 4;
/// Every this many kills the parent opens the file through the store as the next game would.
constexpr int kGameRestartEvery = 10;

struct Reports {
    int committed = 0;     // the last generation reported committed ("C g")
    int begun = 0;         // the last generation whose commit began ("B g")
    bool midCommit = false;  // the last line was a "B": killed inside the frame's commit
    bool any = false;
};

void parse(const std::string& text, Reports& r) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) break;  // a partial line cannot happen: one write a line
        char what = text[pos];
        int g = std::atoi(text.c_str() + pos + 2);
        r.any = true;
        if (what == 'B') {
            r.begun = g;
            r.midCommit = true;
        } else {
            r.committed = g;
            r.midCommit = false;
        }
        pos = end + 1;
    }
}

/// What a connection of the test's own finds in the file. It does not fold the -wal into the
/// file when it closes, so the children meet long -wal files and run their own checkpoints.
struct Found {
    std::string check = "<cannot open>";
    std::map<std::string, std::string> values;  // every value as text
};

Found inspect(const std::string& path) {
    Found f;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_stmt* st = nullptr;
        f.check = "<cannot run>";
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            f.check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                f.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return f;
}

/// Reads whatever the pipe holds now (non-blocking), or waits up to `timeoutMs` for something.
void drain(int fd, std::string& out, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (timeoutMs > 0 && poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

/// Reads the pipe until it has given `count` lines (or the child seems stuck).
void waitForLines(int fd, std::string& out, int count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::count(out.begin(), out.end(), '\n') < count && std::chrono::steady_clock::now() < deadline)
        drain(fd, out, kStartTimeoutMs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <child program> [kills] [seed]\n", argv[0]);
        return 2;
    }
    const std::string child = argv[1];
    const int kills = argc > 2 ? std::atoi(argv[2]) : 2000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoll(argv[3])) : std::random_device{}();
    std::mt19937 rng(seed);

    std::string folder = (fs::temp_directory_path() / "tr-kill-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    const std::string db = folder + "/" + eng::PreferencesStore::kFileName;
    const std::string childLog = folder + "/child.log";
    const auto keys = killtest::intKeys();
    {
        // The game has run once before: the child always finds a file of ours.
        auto store = eng::PreferencesStore::open(folder);
        for (const auto& k : keys) store->setInt(k, 0);
        store->setString(killtest::kTextKey, "0");
    }

    int failures = 0, midCommit = 0, duringStartup = 0, lastGeneration = 0;
    auto fail = [&](int round, const std::string& what) {
        if (++failures <= 10) std::fprintf(stderr, "kill %d: %s\n", round, what.c_str());
    };
    auto t0 = std::chrono::steady_clock::now();
    for (int round = 1; round <= kills; ++round) {
        int fds[2];
        if (pipe(fds) != 0) return 2;
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            // The child's log lines are kept: a sound run writes none.
            int logFd = open(childLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (logFd >= 0) dup2(logFd, STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(child.c_str(), child.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);

        std::string lines;
        if (rng() % kStartupShare == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % kStartupWindowUs));
        } else {
            waitForLines(fds[0], lines, 1 + static_cast<int>(rng() % kMaxLinesBeforeKill));
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % kAfterLineUs));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        drain(fds[0], lines, 0);
        close(fds[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail(round, "the child ended by itself (status " + std::to_string(status) + ")");
            continue;
        }

        Reports r;
        parse(lines, r);
        if (!r.any) ++duringStartup;
        if (r.midCommit) ++midCommit;

        Found found = inspect(db);
        if (found.check != "ok") fail(round, "quick_check: " + found.check);
        const std::string stored = found.values[keys[0]];
        for (const auto& k : keys)
            if (found.values[k] != stored) fail(round, k + " disagrees with " + keys[0]);
        if (found.values[killtest::kTextKey] != stored) fail(round, "the text key disagrees");
        int g = std::atoi(stored.c_str());
        if (round % kGameRestartEvery == 0) {
            // Now and then start the store as the game would; its close folds the -wal in.
            eng::LogCapture log;
            auto store = eng::PreferencesStore::open(folder);
            if (!log.text().empty()) fail(round, "opening said: " + log.text());
            if (store->getInt(keys[0]) != g) fail(round, "the store reads another generation");
        }
        if (g < r.committed) fail(round, "generation " + std::to_string(r.committed) + " was committed but " +
                                             std::to_string(g) + " is stored");
        if (r.any && g > r.begun) fail(round, "stored generation " + std::to_string(g) + " was never begun");
        if (g < lastGeneration) fail(round, "the stored generation went back");
        lastGeneration = g;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::error_code ec;
    if (fs::exists(childLog) && fs::file_size(childLog, ec) > 0) {
        std::FILE* f = std::fopen(childLog.c_str(), "r");
        char line[512];
        if (f && std::fgets(line, sizeof line, f)) fail(kills, std::string("a child logged: ") + line);
        if (f) std::fclose(f);
    }
    std::printf("store kill test: %d kills (seed %u) in %.1f s: %d mid-commit, %d during start-up, "
                "stored generation reached %d, %d failures\n",
                kills, seed, seconds, midCommit, duringStartup, lastGeneration, failures);
    fs::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}
