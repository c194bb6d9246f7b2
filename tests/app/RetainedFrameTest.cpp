// A frame drawn from the last one (only what changed drawn again) has the same pixels as the
// frame drawn whole, on every frame: two windows side by side on SDL's software renderer, one
// painter keeping its frames and one drawing every frame whole, over levels played by their
// replays (the camera scrolls), the menu and its popups, a window resized and back, a frame
// drawn off-screen for a screenshot, and pixels lost behind an expose.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Display.h"
#include "app/GameRuntime.h"
#include "app/InputScript.h"
#include "app/Screenshot.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = app::Display::kDefaultWidth;
constexpr int kH = app::Display::kDefaultHeight;

// A window drawn as the program draws it: SDL's software renderer into the window's surface,
// the reference frame letterboxed in it.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Window(const char* title) {
        window = SDL_CreateWindow(title, 0, 0, kW, kH, SDL_WINDOW_RESIZABLE);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!renderer) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetLogicalSize(renderer, kW, kH);
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Surface* pixels() {
        SDL_RenderFlush(renderer);
        return SDL_GetWindowSurface(window);
    }
};

// The first pixel where two surfaces differ, or "" when none.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return "no surface";
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return "not the same size or format";
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

// A frame drawn into a texture at the reference size, as a screenshot draws it.
void offScreen(SDL_Renderer* renderer, eng::SdlPainter& painter, eng::Runtime& rt) {
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_SetRenderTarget(renderer, target);
    auto* rs = rt.get<eng::RenderSystem>();
    painter.paint(rt, rs->cameras(rt), rs->drawOrder());
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, kW, kH);
    SDL_DestroyTexture(target);
}

struct KeptRun {
    const char* name;
    const char* scene;
    std::string script;  // an input script's text
    int frames;
    bool mostlyStill;  // most frames change a little: most must be drawn in part
};

class RetainedFrameTest : public ::testing::TestWithParam<KeptRun> {
protected:
    void SetUp() override {
        app::useHeadlessDrivers();
        // The window's own pixels, as the bench's windows have them (SDL would otherwise show a
        // window's surface through a GL texture, bringing up EGL).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        dir = fs::temp_directory_path() / ("tr-retained-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    fs::path dir;
};

TEST_P(RetainedFrameTest, DrawsTheSamePixelsAsAWholeFrameOnEveryFrame) {
    const KeptRun& run = GetParam();
    Window kept("kept"), whole("whole");
    ASSERT_TRUE(kept.renderer && whole.renderer) << SDL_GetError();
    app::GameRuntimeSetUp setUp;
    setUp.headless = true;
    auto rt = app::makeGameRuntime(TR_BUILD_ASSETS, setUp);
    std::string error;
    ASSERT_TRUE(app::registerGameScenes(*rt, error)) << error;
    app::attachPainter(*rt, kept.renderer);
    auto* rs = rt->get<eng::RenderSystem>();
    auto* keeping = dynamic_cast<eng::SdlPainter*>(rs->painter());
    ASSERT_TRUE(keeping && keeping->frame().keeps() && keeping->frame().enabled());
    eng::SdlPainter drawing(whole.renderer, rt->assetsDir());
    drawing.frame().setEnabled(false);
    ASSERT_TRUE(rt->loadSceneNow(run.scene)) << rt->lastLoadError();
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << run.script;
    app::InputScript script;
    ASSERT_TRUE(app::InputScript::load(scriptFile.string(), script, error)) << error;
    app::ScriptPlayer player(std::move(script));

    // Off the reference size from this frame for a while (the window drawn scaled), then back.
    const int resizeAt = run.frames / 2, resizeBack = resizeAt + 20;
    const int screenshotAt = run.frames / 3, lostAt = run.frames / 4;
    int keptPartly = 0;
    for (int frame = 1; frame <= run.frames; ++frame) {
        player.beforeFrame(*rt, frame);
        rt->tick();
        if (frame == resizeAt || frame == resizeBack) {
            const int w = frame == resizeAt ? 1000 : kW, h = frame == resizeAt ? 640 : kH;
            SDL_SetWindowSize(kept.window, w, h);
            SDL_SetWindowSize(whole.window, w, h);
        }
        if (frame == screenshotAt) {
            ASSERT_TRUE(app::saveScreenshot(kept.renderer, *rt, (dir / "shot.png").string(), error)) << error;
            // The painter that draws whole draws the screenshot's frame too: what a painter
            // keeps (stretched copies, texts) follows the frames it drew.
            offScreen(whole.renderer, drawing, *rt);
        }
        if (frame == lostAt) {
            // The window's pixels were lost behind another; the window system says so.
            SDL_Surface* s = kept.pixels();
            std::memset(s->pixels, 0x5A, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            e.window.windowID = SDL_GetWindowID(kept.window);
            SDL_PushEvent(&e);
        }
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        rs->render(*rt);
        drawing.paint(*rt, rs->cameras(*rt), rs->drawOrder());
        if (!keeping->frame().drawn().whole) ++keptPartly;
        const std::string diff = firstDifference(kept.pixels(), whole.pixels());
        ASSERT_EQ(diff, "") << run.name << ": frame " << frame << " differs ("
                            << keeping->frame().drawn().boxes << " boxes kept, whole " << keeping->frame().drawn().whole << ")";
        SDL_RenderPresent(kept.renderer);
        SDL_RenderPresent(whole.renderer);
    }
    // Still frames were not drawn whole, or the test proved nothing.
    if (run.mostlyStill) EXPECT_GT(keptPartly, run.frames / 2) << run.name;
    else EXPECT_GT(keptPartly, 0) << run.name;
}

std::string replay(int level) {
    std::ifstream in(std::string(TR_REPLAYS) + "/level" + std::to_string(level) + ".txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The menu's buttons tapped a frame apart, as the flow tests tap them.
std::string taps(int from, std::initializer_list<const char*> buttons, int apart) {
    std::string out;
    int frame = from;
    for (const char* b : buttons) {
        out += std::to_string(frame) + " press " + b + "\n" + std::to_string(frame + 1) + " release " + b + "\n";
        frame += apart;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RetainedFrameTest,
    ::testing::Values(KeptRun{"level0", "Play 0", replay(0), 800, false},
                      KeptRun{"level3", "Play 3", replay(3), 500, false},
                      KeptRun{"level9", "Play 9", replay(9), 500, false},
                      KeptRun{"level12", "Play 12", replay(12), 400, false},
                      KeptRun{"idle", "Play 0", "", 300, true},
                      KeptRun{"menu", "Menu",
                              taps(20, {"store", "wear1", "store_close", "play", "level0", "level_play"}, 40), 400,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
