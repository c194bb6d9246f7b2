// Plays one level headless with an input script, as the program's --headless run does, and
// prints the character's state after every frame, one line a frame:
//   frame x y state hp grounded bullets coins stars score timescale won lost
// It is for writing replays (tools/levels/plan_replay.py reads it): one run shows where the
// character is at every frame, where --report shows only the last one.
//   tr_level_trace "Play 12" tests/replays/level12.txt 3000
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "app/InputScript.h"
#include "app/Program.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SCENE SCRIPT FRAMES\n", argv[0]);
        return 2;
    }
    const std::string scene = argv[1];
    app::InputScript script;
    std::string error;
    if (!app::InputScript::load(argv[2], script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::int64_t frames = std::atoll(argv[3]);
    app::useHeadlessDrivers();
    if (SDL_Init(0) != 0) return 1;
    app::GameRuntimeSetUp setUp;
    setUp.headless = true;
    auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
    if (!app::registerGameScenes(*rt, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    rt->setRenderEnabled(false);
    if (!rt->loadSceneNow(scene)) {
        std::fprintf(stderr, "%s\n", rt->lastLoadError().c_str());
        return 1;
    }
    app::ScriptPlayer player(std::move(script));
    for (std::int64_t f = 1; f <= frames; ++f) {
        player.beforeFrame(*rt, f);
        rt->tick();
        const eng::Json report = rt->report();
        const auto& components = report["components"];
        auto pc = components.find("Player:PlayerControl");
        if (pc == components.end()) continue;
        const eng::Json& p = (*pc)["player"];
        std::printf("%lld %.4f %.4f %s %d %d %d %d %d %d %.2f %d %d\n", static_cast<long long>(f),
                    p["position"][0].get<double>(), p["position"][1].get<double>(),
                    p["state"].get<std::string>().c_str(), p["hp"].get<int>(), p["isGround"].get<bool>() ? 1 : 0,
                    p["bullets"].get<int>(), p["coinLocal"].get<int>(), p["stars"].get<int>(),
                    p["score"].get<int>(), static_cast<double>(rt->time().timeScale()),
                    p["won"].get<bool>() ? 1 : 0, p["lost"].get<bool>() ? 1 : 0);
    }
    SDL_Quit();
    return 0;
}
