// The menu and the way into a level, on the program's own runtime with SDL's software renderer
// at 1280x720 (into a memory surface, no window): the time to draw one menu frame, and the time
// from pressing Play on the level popup to the level's first drawn frame. The curtain's own
// animation (the frames it spends closing) is left out: what counts is the press itself and the
// frame in which the curtain switches scenes, which builds the level and draws it. Targets: a
// menu frame under 4 ms, the switch under 50 ms.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/SlmControl.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Frames a curtain may take to close before the bench gives up on it (it takes 27).
constexpr int kMaxCurtainFrames = 600;

/// SDL, the fonts and a software renderer drawing into a 1280x720 surface, for one benchmark.
class Screen {
public:
    Screen() {
        app::useHeadlessDrivers();
        if (SDL_Init(0) != 0 || TTF_Init() != 0) return;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(eng::Camera::kReferenceWidth),
                                                  static_cast<int>(eng::Camera::kReferenceHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~Screen() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }
    void* pixels() const { return surface_->pixels; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

/// The game's runtime drawing with `renderer`, in the menu after its first frame.
std::unique_ptr<eng::Runtime> menuRuntime(SDL_Renderer* renderer, std::string& error) {
    app::GameRuntimeSetUp setUp;
    setUp.renderer = renderer;
    setUp.headless = true;
    auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
    if (!app::registerGameScenes(*rt, error)) return nullptr;
    if (!rt->loadSceneNow("Menu")) {
        error = rt->lastLoadError();
        return nullptr;
    }
    rt->setRenderEnabled(true);
    // Every frame drawn whole: the same frame kept would draw nothing.
    if (auto* painter = dynamic_cast<eng::SdlPainter*>(rt->get<eng::RenderSystem>()->painter()))
        painter->frame().setEnabled(false);
    rt->frame(kFrame);  // loads the textures and fonts once, as the first frame of a run does
    return rt;
}

void BM_DrawMenuFrame(benchmark::State& state) {
    Screen screen;
    std::string error;
    auto rt = screen.renderer() ? menuRuntime(screen.renderer(), error) : nullptr;
    if (!rt) {
        state.SkipWithError(("no menu: " + error).c_str());
        return;
    }
    auto* render = rt->get<eng::RenderSystem>();
    for (auto _ : state) {
        render->render(*rt);
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(BM_DrawMenuFrame)->Unit(benchmark::kMillisecond);

bool overlayShown() {
    return game::LoadingControl::Instace && game::LoadingControl::Instace->gameObject().activeSelf();
}

void BM_PlayToTheLevelsFirstDrawnFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Screen screen;
    std::string error;
    auto rt = screen.renderer() ? menuRuntime(screen.renderer(), error) : nullptr;
    if (!rt) {
        state.SkipWithError(("no menu: " + error).c_str());
        return;
    }
    const std::string level = "Play " + std::to_string(state.range(0));
    rt->get<eng::PreferencesStore>()->setInt("unlocklevel", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rt->loadSceneNow("Menu");
        rt->frame(kFrame);
        eng::GameObject* panel = rt->find("Canvas")->find("LevelSelect");
        auto* slm = panel ? panel->getComponent<game::SlmControl>() : nullptr;
        if (!slm) {
            state.SkipWithError("the menu has no level select");
            return;
        }
        slm->Init();
        slm->ClickLevel(static_cast<int>(state.range(0)) % game::SlmControl::kPageSize);
        auto start = Clock::now();
        slm->ClickPlay();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < kMaxCurtainFrames && rt->sceneName() != level; ++i) {
            start = Clock::now();
            rt->frame(kFrame);
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            if (rt->sceneName() == level) seconds += frame;  // the switch: level built and drawn
        }
        if (rt->sceneName() != level) {
            state.SkipWithError(("the curtain did not reach " + level).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(screen.pixels());
        // The curtain opens again before the next press, or that press would be ignored.
        for (int i = 0; i < kMaxCurtainFrames && overlayShown(); ++i) rt->frame(kFrame);
    }
}
BENCHMARK(BM_PlayToTheLevelsFirstDrawnFrame)->Arg(0)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
