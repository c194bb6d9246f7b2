// Launch to the launch screen's first drawn frame, and on to the menu's, as a run does it: the
// game's runtime with every module (the Java bridge's desktop backend and the stand-in SDK
// included: no JVM), the scene index, the persistent objects, the launch scene, one drawn frame on
// SDL's software renderer into a memory surface. The menu comes when the stand-in SDK reports its
// start-up (SdkReport::kDefaultSeconds of game time; frames run back to back here, as headless
// runs take them). Target: under 0.2 s to the first drawn frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Frames the menu may take to come (twice the stand-in's report time).
constexpr int kMenuFrameLimit = static_cast<int>(2 * game::SdkReport::kDefaultSeconds * 60);

struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Surface() {
        constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
        constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

/// Launches once; false with the reason when the assets cannot be had. `toMenu` goes on until the
/// menu's first frame is drawn. The runtime is handed out so that its teardown is not timed.
bool launch(bool toMenu, Surface& s, std::unique_ptr<eng::Runtime>& rt, std::string& error) {
    app::GameRuntimeSetUp setUp;
    setUp.renderer = s.renderer;
    setUp.headless = true;
    rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
    if (!app::registerGameScenes(*rt, error)) return false;
    if (!rt->loadSceneNow("splpage")) {
        error = rt->lastLoadError();
        return false;
    }
    rt->setRenderEnabled(true);
    rt->frame(kFrame);
    if (!toMenu) return true;
    rt->setRenderEnabled(false);
    for (int i = 0; i < kMenuFrameLimit && rt->sceneName() != "Menu"; ++i) rt->frame(kFrame);
    if (rt->sceneName() != "Menu") {
        error = "the launch screen did not give way to a menu (is there a scene with build index 1?)";
        return false;
    }
    rt->setRenderEnabled(true);
    rt->frame(kFrame);
    return true;
}

void runLaunch(benchmark::State& state, bool toMenu) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    std::string error;
    Surface surface;
    for (auto _ : state) {
        std::unique_ptr<eng::Runtime> rt;
        bool ok = launch(toMenu, surface, rt, error);
        state.PauseTiming();
        rt.reset();  // closing the sound device and freeing the scene is not part of a launch
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    TTF_Quit();
    SDL_Quit();
}

void BM_LaunchToFirstFrame(benchmark::State& state) { runLaunch(state, false); }
void BM_LaunchToMenu(benchmark::State& state) { runLaunch(state, true); }
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
