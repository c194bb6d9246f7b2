// One rendered frame of the sandbox at 1280x720 on SDL's software renderer: the world's sprites,
// tiled strips and the HUD with its texts, drawn into a memory surface (no window needed).
// Target: under 4 ms a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameRegistry.h"

namespace {

void BM_RenderSandboxFrame(benchmark::State& state) {
    constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
    constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        eng::Runtime rt(TR_BUILD_ASSETS);
        eng::registerEngineKinds(rt.registry());
        game::registerGameComponents(rt.registry());
        rt.add(std::make_unique<eng::PhysicsWorld>(rt));
        rt.add(std::make_unique<eng::AnimationSystem>(rt));
        auto* rs = rt.add(std::make_unique<eng::RenderSystem>(rt));
        rs->setPainter(std::make_unique<eng::SdlPainter>(renderer, TR_BUILD_ASSETS));
        std::string error;
        if (!rt.loadSceneIndex(error) || !rt.loadSceneNow("sandbox")) {
            state.SkipWithError(("no sandbox scene in the built assets: " + error).c_str());
        } else {
            rt.setRenderEnabled(false);
            rt.frame(1.0 / 60.0);
            rs->render(rt);  // loads textures and fonts once, as the first frame of a run does
            for (auto _ : state) {
                rs->render(rt);
                benchmark::DoNotOptimize(surface->pixels);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}
BENCHMARK(BM_RenderSandboxFrame)->Unit(benchmark::kMillisecond);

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
