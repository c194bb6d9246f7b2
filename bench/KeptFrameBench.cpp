// The first level's 600 frames (ten seconds) ticked and drawn one after another on SDL's
// software renderer with the kept frame on, as a window draws them: only what changed is drawn
// again. Into a memory surface, so the figure has no window system in it and repeats under
// valgrind (a window's run ticks by the clock and skips frames when slowed); floor.sh measures
// the same in a window. Arg 0: the character left standing (the countdown rings run out);
// arg 1: the level's replay playing, the camera scrolling.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"

namespace {

constexpr int kFrames = 600;

void BM_KeptLevelFrames(benchmark::State& state) {
    constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
    constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
    const bool moving = state.range(0) != 0;
    app::useHeadlessDrivers();
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    app::InputScript script;
    std::string error;
    if (moving && !app::InputScript::load(std::string(TR_REPLAY_SCRIPTS) + "/level0.txt", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long drawnPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::GameRuntimeSetUp setUp;
        setUp.headless = true;
        setUp.renderer = renderer;
        auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
        auto* rs = rt->get<eng::RenderSystem>();
        auto* painter = rs ? dynamic_cast<eng::SdlPainter*>(rs->painter()) : nullptr;
        if (!app::registerGameScenes(*rt, error) || !rt->loadSceneNow("Play 0") || !painter) {
            state.SkipWithError(("the first level does not load: " + error + rt->lastLoadError()).c_str());
            break;
        }
        rt->setRenderEnabled(false);
        app::ScriptPlayer player(script);
        state.ResumeTiming();
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (moving) player.beforeFrame(*rt, frame);
            rt->tick();
            rs->render(*rt);
            drawnPixels += painter->frame().drawn().pixels;
        }
        benchmark::DoNotOptimize(surface->pixels);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    // Pixels drawn a frame: what the kept frame saves.
    state.counters["pixels/frame"] =
        static_cast<double>(drawnPixels) / static_cast<double>(std::max<std::int64_t>(1, state.iterations() * kFrames));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_KeptLevelFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
