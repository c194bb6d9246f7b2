// Every level of the built assets, played headless on the program's own runtime (app's
// makeGameRuntime): frames a second with nobody at the controls and with the level's replay
// script, and the time a level takes to load (file read, parse, build of every object). Targets:
// at least 30,000 frames a second on one core (well under 1 % of a 60 fps frame) and a load
// under 30 ms. New level files are measured as they appear; a level without a replay script
// gets the idle and load figures only.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "app/InputScript.h"
#include "app/Program.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelLoader.h"

namespace {

/// Frames an idle run covers when the level has no script to take its length from: 20 s.
constexpr std::int64_t kIdleFramesWithoutScript = 1200;

struct Level {
    int index = 0;
    std::string scene;
    std::optional<app::InputScript> script;
    std::int64_t frames = kIdleFramesWithoutScript;
};

/// The "# frames N" line a replay names its length with (tests/replays/README.md).
std::int64_t scriptFrames(const std::string& path) {
    std::ifstream in(path);
    static const std::regex kFrames(R"(#\s*frames\s+([0-9]+).*)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, kFrames)) return std::stoll(m[1].str());
    return kIdleFramesWithoutScript;
}

std::vector<Level> findLevels() {
    namespace fs = std::filesystem;
    std::vector<Level> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(TR_BUILD_ASSETS) / "levels", ec)) {
        const std::optional<int> index = game::LevelLoader::levelIndexOf(entry.path().filename().string());
        if (!index) continue;
        Level level;
        level.index = *index;
        level.scene = game::LevelLoader::kScenePrefix + std::to_string(level.index);
        const fs::path script = fs::path(TR_REPLAY_SCRIPTS) / ("level" + std::to_string(level.index) + ".txt");
        app::InputScript parsed;
        std::string error;
        if (fs::exists(script) && app::InputScript::load(script.string(), parsed, error)) {
            level.script = std::move(parsed);
            level.frames = scriptFrames(script.string());
        }
        levels.push_back(std::move(level));
    }
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.index < b.index; });
    return levels;
}

/// SDL started once on the headless drivers, as a headless run of the program starts it.
void startSdlOnce() {
    static const bool started = [] {
        app::useHeadlessDrivers();
        return SDL_Init(0) == 0;
    }();
    (void)started;
}

std::unique_ptr<eng::Runtime> makeRuntime(std::string& error) {
    startSdlOnce();
    app::GameRuntimeSetUp setUp;
    setUp.headless = true;
    auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
    if (!app::registerGameScenes(*rt, error)) return nullptr;
    rt->setRenderEnabled(false);
    return rt;
}

bool wonRun(const eng::Runtime& rt) {
    const eng::Json report = rt.report();
    const auto& components = report["components"];
    auto it = components.find("Level:LevelInfo");
    return it != components.end() && it->value("won", false);
}

/// Plays the level from a fresh load for its length, with or without its script. The load is
/// outside the timed part: BM_LoadLevel measures it.
void playLevel(benchmark::State& state, const Level& level, bool scripted) {
    std::string error;
    auto rt = makeRuntime(error);
    if (!rt) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::int64_t frames = 0;
    bool won = false;
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = rt->loadSceneNow(level.scene);
        std::optional<app::ScriptPlayer> player;
        if (scripted) player.emplace(*level.script);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError(rt->lastLoadError().c_str());
            return;
        }
        for (std::int64_t f = 1; f <= level.frames; ++f) {
            if (player) player->beforeFrame(*rt, f);
            rt->tick();
        }
        frames += level.frames;
        state.PauseTiming();
        won = wonRun(*rt);
        state.ResumeTiming();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(level.frames);
    // A scripted run that no longer wins is measuring a different game than the replay test.
    if (scripted) state.counters["won"] = won ? 1 : 0;
}

void loadLevel(benchmark::State& state, const Level& level) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto rt = makeRuntime(error);
        state.ResumeTiming();
        if (!rt) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!rt->loadSceneNow(level.scene)) {
            state.SkipWithError(rt->lastLoadError().c_str());
            return;
        }
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

// Registered at start-up from the files that are there, so a new level needs no edit here.
const bool kRegistered = [] {
    for (const Level& level : findLevels()) {
        const std::string n = std::to_string(level.index);
        benchmark::RegisterBenchmark(("BM_PlayLevel/idle/" + n).c_str(),
                                     [level](benchmark::State& s) { playLevel(s, level, false); })
            ->Unit(benchmark::kMillisecond);
        if (level.script)
            benchmark::RegisterBenchmark(("BM_PlayLevel/script/" + n).c_str(),
                                         [level](benchmark::State& s) { playLevel(s, level, true); })
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadLevel/" + n).c_str(),
                                     [level](benchmark::State& s) { loadLevel(s, level); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
