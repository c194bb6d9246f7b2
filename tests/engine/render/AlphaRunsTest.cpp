// A large picture drawn run by run must land exactly what one blended copy lands: the runs
// cover every pixel that is not clear, once, and a solid run holds only opaque pixels. Through
// the painter, a background-sized picture at fractions of pixels and cut by the frame's edge
// gives the same frame as SDL's own blended copy, drawn whole or in the two parts of a
// scrolled one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/PngFile.h"
#include "engine/render/AlphaRuns.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

/// A hill picture: clear sky above a wavy hill line, solid ground below, soft (half see-through)
/// pixels along the line and in a cloud.
SDL_Surface* hills(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int line = h / 2 + (x * 37 / w) % 9 * 3;
            Uint32 a = y < line - 2 ? 0 : y <= line ? 128 : 255;
            if (x > w / 4 && x < w / 4 + 60 && y > 20 && y < 50) a = 90;  // a cloud
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                a << 24 | static_cast<Uint32>(x % 256) << 16 | static_cast<Uint32>(y % 256) << 8 | 0x40;
        }
    return s;
}

Uint32 alphaAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
}

TEST(AlphaRunsTest, RunsCoverEveryPixelThatIsNotClearOnceAndSolidRunsOnlyOpaqueOnes) {
    SDL_Surface* s = hills(640, 360);
    const eng::AlphaRuns runs = eng::AlphaRuns::build(s);
    ASSERT_FALSE(runs.empty());
    std::vector<int> covered(static_cast<std::size_t>(s->w * s->h), 0);
    for (const eng::AlphaRuns::Run& r : runs.runs()) {
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.w, s->w);
        ASSERT_LE(r.y + r.h, s->h);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                ++covered[static_cast<std::size_t>(y * s->w + x)];
                if (r.solid) {
                    ASSERT_EQ(alphaAt(s, x, y), 255u) << x << "," << y;
                }
            }
    }
    int missed = 0, twice = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const int n = covered[static_cast<std::size_t>(y * s->w + x)];
            missed += n == 0 && alphaAt(s, x, y) != 0 ? 1 : 0;
            twice += n > 1 ? 1 : 0;
        }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
    SDL_FreeSurface(s);
}

TEST(AlphaRunsTest, PicturesWhereRunsWouldNotPayAreLeftWhole) {
    struct Case {
        const char* what;
        int w, h;
        Uint32 alpha;  // of every pixel
    };
    const Case cases[] = {
        {"small", 200, 100, 0},
        {"large but see-through everywhere", 512, 512, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, c.alpha << 24 | 0x336699);
        EXPECT_TRUE(eng::AlphaRuns::build(s).empty());
        SDL_FreeSurface(s);
    }
}

TEST(AlphaRunsTest, APictureDrawnRunByRunLandsWhatOneBlendedCopyLands) {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);
    const fs::path dir = fs::temp_directory_path() / ("tr_alpharuns_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    fs::create_directories(dir / "fonts");
    SDL_Surface* pic = hills(640, 360);
    std::string pngError;
    ASSERT_TRUE(eng::PngFile::write((dir / "art" / "hills.png").string(), pic, pngError)) << pngError;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(expected);
    SDL_Texture* whole = SDL_CreateTextureFromSurface(plain, pic);  // the same ARGB pixels
    SDL_FreeSurface(pic);
    ASSERT_NE(whole, nullptr);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    {
        auto rt = test::makeRuntime("");
        auto* rs = rt->add(std::make_unique<eng::RenderSystem>());
        rs->setPainter(std::make_unique<eng::SdlPainter>(renderer, dir.string()));
        auto* cam = rt->createObject("Camera")->addComponent<eng::Camera>();
        cam->backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
        auto* s = rt->createObject("Hills")->addComponent<eng::SpriteRenderer>();
        s->sprite = "hills";
        s->size = {10.0f, 5.625f};  // 640 x 360 pixels: the picture's own size
        // Inside the frame at fractions of pixels; across the left edge, where truncating a
        // negative place must not move the runs against each other; across the bottom right.
        // Scrolled by a quarter of its width, it is drawn in two parts (the picture's right
        // three quarters, then its left quarter), each run by run.
        const eng::Vec2 places[] = {{-3.37f, 1.21f}, {-12.9f, 0.2578125f}, {8.3f, -4.6f}};
        for (const float scrolled : {0.0f, 0.25f}) {
            for (const eng::Vec2 at : places) {
                SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << " scrolled " << scrolled);
                s->transform().setPosition({at.x, at.y, 0.0f});
                s->material.mainTextureOffset = {scrolled, 0.0f};
                rs->render(*rt);
                SDL_RenderPresent(renderer);
                SDL_SetRenderDrawColor(plain, 51, 102, 204, 255);
                SDL_RenderClear(plain);
                const SDL_FRect dst{640.0f + at.x * 64.0f - 320.0f, 360.0f - at.y * 64.0f - 180.0f, 640.0f, 360.0f};
                const int cut = static_cast<int>(640.0f * scrolled);
                const SDL_Rect right{cut, 0, 640 - cut, 360}, left{0, 0, cut, 360};
                const SDL_FRect first{dst.x, dst.y, static_cast<float>(right.w), 360.0f};
                const SDL_FRect second{dst.x + static_cast<float>(right.w), dst.y, static_cast<float>(left.w), 360.0f};
                SDL_RenderCopyF(plain, whole, &right, &first);
                if (cut > 0) SDL_RenderCopyF(plain, whole, &left, &second);
                SDL_RenderPresent(plain);
                int differing = 0;
                for (int y = 0; y < 720; ++y)
                    for (int x = 0; x < 1280; ++x) {
                        const Uint32 got = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
                        const Uint32 want = static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
                        differing += (got | 0xFF000000) != (want | 0xFF000000) ? 1 : 0;
                    }
                EXPECT_EQ(differing, 0);
            }
        }
    }
    SDL_DestroyTexture(whole);
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(expected);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    fs::remove_all(dir);
    TTF_Quit();
    SDL_Quit();
}

}  // namespace
