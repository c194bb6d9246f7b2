// One rendered frame at 1280x720 on SDL's software renderer, drawn into a memory surface (no
// window needed): the sandbox (the world's sprites, tiled strips, the HUD with its texts), and
// the first level as the player sees it at its start (sky, the scrolling background, ground
// runs, the character's skeleton, the HUD with its two countdown rings). Frames are drawn as a
// run draws them, one after another, so what the painter keeps from frame to frame (text
// textures, stretched copies) is kept here too. Target: under 4 ms a frame.
//
// A window's frame also converts to the screen's format and presents: bench/floor.sh measures
// that whole cost in a window.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "app/Display.h"
#include "app/GameRuntime.h"
#include "game/GameRegistry.h"

namespace {

void BM_RenderSandboxFrame(benchmark::State& state) {
    const char* scene = "sandbox";
    constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
    constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        eng::Runtime rt(TR_BUILD_ASSETS);
        eng::registerEngineKinds(rt.registry());
        game::registerGameComponents(rt.registry());
        rt.add(std::make_unique<eng::PhysicsWorld>(rt));
        rt.add(std::make_unique<eng::AnimationSystem>(rt));
        auto* rs = rt.add(std::make_unique<eng::RenderSystem>(rt));
        auto painter = std::make_unique<eng::SdlPainter>(renderer, TR_BUILD_ASSETS);
        // Every frame drawn whole: the same frame kept would draw nothing (the figure a still
        // frame costs is floor.sh's).
        painter->frame().setEnabled(false);
        rs->setPainter(std::move(painter));
        std::string error;
        if (!rt.loadSceneIndex(error) || !rt.loadSceneNow(scene)) {
            state.SkipWithError((std::string("no scene \"") + scene + "\" in the built assets: " + error).c_str());
        } else {
            rt.setRenderEnabled(false);
            rt.frame(1.0 / 60.0);
            // Loads textures and fonts once, and makes the stretched copies, as a run's first
            // two frames do.
            rs->render(rt);
            rs->render(rt);
            for (auto _ : state) {
                rs->render(rt);
                benchmark::DoNotOptimize(surface->pixels);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_RenderSandboxFrame)->Unit(benchmark::kMillisecond);

void BM_RenderLevelFrame(benchmark::State& state) {
    constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
    constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
    app::useHeadlessDrivers();  // the level's sound plays into the dummy device
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // The program's own runtime: the level with the objects every scene has (the curtain).
        app::GameRuntimeSetUp setUp;
        setUp.headless = true;
        setUp.renderer = SDL_CreateSoftwareRenderer(surface);
        auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
        std::string error;
        auto* rs = rt->get<eng::RenderSystem>();
        if (!app::registerGameScenes(*rt, error) || !rt->loadSceneNow("Play 0") || !rs) {
            state.SkipWithError(("the first level does not load: " + error + rt->lastLoadError()).c_str());
        } else {
            rt->setRenderEnabled(false);
            // Every frame drawn whole, as above.
            if (auto* painter = dynamic_cast<eng::SdlPainter*>(rs->painter())) painter->frame().setEnabled(false);
            for (int f = 0; f < 30; ++f) rt->frame(1.0 / 60.0);  // past the curtain's opening
            rs->render(*rt);
            rs->render(*rt);
            for (auto _ : state) {
                rs->render(*rt);
                benchmark::DoNotOptimize(surface->pixels);
            }
        }
        rt.reset();
        SDL_DestroyRenderer(setUp.renderer);
    }
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

// Leaving a scene of N sprites (a huge map, or a quit): every renderer leaves the render
// system's list. The time per renderer must stay flat as N grows (it once grew with N, so a
// 16-million-tile map took minutes to quit).
void BM_RemoveManyRenderers(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        eng::Runtime rt(TR_BUILD_ASSETS);
        eng::registerEngineKinds(rt.registry());
        rt.add(std::make_unique<eng::RenderSystem>(rt));
        rt.setRenderEnabled(false);
        std::vector<eng::GameObject*> objects;
        objects.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            eng::GameObject* o = rt.createObject("sprite");
            o->addComponent<eng::SpriteRenderer>();
            objects.push_back(o);
        }
        rt.frame(1.0 / 60.0);
        state.ResumeTiming();
        for (eng::GameObject* o : objects) rt.destroy(o);
        rt.frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RemoveManyRenderers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
