// The preferences store at the end of a frame, and reading a level record as the level-select
// page does ten times when it opens (target: under 20 us a record).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/PreferencesStore.h"
#include "game/screens/SavedState.h"

namespace {

/// A store in a fresh temp folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        path_ = (std::filesystem::temp_directory_path() / "tr-bench-XXXXXX").string();
        if (!mkdtemp(path_.data())) path_.clear();
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A won level writes about this many keys in one frame: unlocklevel, coin, the record,
// selectlevel and rate.
void BM_CommitFiveKeys(benchmark::State& state) {
    BenchFolder folder;
    auto store = eng::PreferencesStore::open(folder.path());
    if (!store->persistent()) {
        state.SkipWithError("no file store");
        return;
    }
    std::int32_t n = 0;
    for (auto _ : state) {
        ++n;
        store->setInt("unlocklevel", n);
        store->setInt("coin", n * 50);
        store->setString("datalevel3", game::dataLevel{n, {true, false, true}}.toJson());
        store->setInt("selectlevel", n + 1);
        store->setInt("rate", n & 1);
        benchmark::DoNotOptimize(store->commit());
    }
}
BENCHMARK(BM_CommitFiveKeys)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutWrites(benchmark::State& state) {
    BenchFolder folder;
    auto store = eng::PreferencesStore::open(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(store->commit());
}
BENCHMARK(BM_FrameWithoutWrites);

void BM_ReadLevelRecord(benchmark::State& state) {
    auto store = eng::PreferencesStore::inMemory();
    game::saveLevelRecord(*store, 3, game::dataLevel{1200, {true, false, true}});
    for (auto _ : state) benchmark::DoNotOptimize(game::loadLevelRecord(*store, 3));
}
BENCHMARK(BM_ReadLevelRecord);

}  // namespace
