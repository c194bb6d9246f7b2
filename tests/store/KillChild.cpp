// The child of the store kill test: plays frames that each write a new generation of every key,
// and reports on stdout (a pipe to the parent) when a frame's commit begins ("B g") and when it
// has returned ("C g"). It runs until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "KillTestKeys.h"

namespace {

void report(char what, int generation) {
    char line[32];
    int n = std::snprintf(line, sizeof line, "%c %d\n", what, generation);
    // One write per line: once it returns, the line is in the pipe whatever happens next.
    if (write(STDOUT_FILENO, line, static_cast<std::size_t>(n)) != n) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    eng::Runtime runtime("");
    eng::PreferencesStore* store = runtime.add(eng::PreferencesStore::open(argv[1]));
    if (!store->persistent()) return 2;

    std::vector<std::string> keys = killtest::intKeys();
    int generation = store->getInt(keys[0]);
    constexpr double kFrameSeconds = 1.0 / 60.0;
    for (;;) {
        ++generation;
        for (const std::string& k : keys) store->setInt(k, generation);
        store->setString(killtest::kTextKey, std::to_string(generation));
        report('B', generation);
        runtime.frame(kFrameSeconds);
        report('C', generation);
    }
}
