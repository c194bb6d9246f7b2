// A picture whose rows are each one colour but in a few columns is held as a strip and those
// columns, and is drawn from them with the very pixels the whole picture lands: at its own size,
// and (made whole from its file, and held whole from then on) in a scaled window and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripPicture.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

Uint32* rowOf(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

/// A sky of `w` x `h`: each row its own colour, with a square of changing colours (a sun) over
/// the columns [sunX, sunX + sunW) when sunW > 0.
SDL_Surface* sky(int w, int h, int sunX, int sunW) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 c = 0xFF000000u | static_cast<Uint32>(y * 255 / h) << 16 | static_cast<Uint32>(200 - y * 100 / h) << 8 | 0xF0u;
            if (x >= sunX && x < sunX + sunW && y >= h / 8 && y < h / 3) c = 0xFF000000u | (static_cast<Uint32>(x * 31 + y * 7) & 0xFFFFFFu);
            rowOf(s, y)[x] = c;
        }
    return s;
}

/// The picture put back together from the held surface by its pieces.
std::vector<Uint32> reassembled(const eng::StripPicture& strip, SDL_Surface* held) {
    std::vector<Uint32> out(static_cast<size_t>(strip.width()) * strip.height());
    for (int y = 0; y < strip.height(); ++y)
        for (const auto& p : strip.pieces())
            std::memcpy(&out[static_cast<size_t>(y) * strip.width() + p.dstX], rowOf(held, y) + p.srcX, static_cast<size_t>(p.w) * 4);
    return out;
}

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), rowOf(s, y), rowOf(s, y) + s->w);
    return out;
}

TEST(StripPictureTest, OnlyAPictureOfPlainRowsButAFewColumnsIsHeldAsAStripAndComesBackTheSame) {
    struct Case {
        const char* what;
        int w, h, sunX, sunW;
        int heldWidth;  // 0: held whole
    };
    const Case cases[] = {
        {"a sky with a sun", 640, 360, 400, 70, eng::StripPicture::kStripColumns + 70},
        {"a sun at the right edge", 640, 360, 600, 40, eng::StripPicture::kStripColumns + 40},
        {"only a gradient", 640, 360, 0, 0, eng::StripPicture::kStripColumns},
        {"a sun in the first column: no row's first pixel is its colour", 640, 360, 0, 70, 0},
        {"a sun over half the picture", 640, 360, 100, 300, 0},
        {"too small to be worth it", 200, 200, 100, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* picture = sky(c.w, c.h, c.sunX, c.sunW);
        SDL_Surface* held = nullptr;
        const eng::StripPicture strip = eng::StripPicture::build(picture, held);
        if (c.heldWidth == 0) {
            EXPECT_TRUE(strip.empty());
            EXPECT_EQ(held, nullptr);
        } else {
            ASSERT_FALSE(strip.empty());
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->w, c.heldWidth);
            EXPECT_EQ(held->h, c.h);
            int x = 0;
            for (const auto& p : strip.pieces()) {
                EXPECT_EQ(p.dstX, x) << "the pieces run left to right, edge to edge";
                EXPECT_LE(p.srcX + p.w, held->w);
                x += p.w;
            }
            EXPECT_EQ(x, c.w);
            EXPECT_TRUE(reassembled(strip, held) == pixelsOf(picture));
        }
        SDL_FreeSurface(held);
        SDL_FreeSurface(picture);
    }
}

// The game's skies, drawn by the painter as a level draws them (the camera's view, 20 x 11.25
// units), against the whole picture drawn by the renderer itself.
struct StripPaintTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        dir = fs::temp_directory_path() / ("tr_strip_" + std::to_string(::getpid()));
        fs::create_directories(dir / "art" / "bg");
        for (const char* name : {"sky_day", "sky_dusk"})
            fs::copy_file(fs::path(TR_BUILD_ASSETS) / "art" / "bg" / (std::string(name) + ".png"),
                          dir / "art" / "bg" / (std::string(name) + ".png"));
        screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
        rt = test::makeRuntime("");
        rs = rt->add(std::make_unique<eng::RenderSystem>());
        auto painter = std::make_unique<eng::SdlPainter>(renderer, dir.string());
        painter_ = painter.get();
        rs->setPainter(std::move(painter));
        rt->createObject("Camera")->addComponent<eng::Camera>()->backgroundColor = {1, 0, 1, 1};
    }
    void TearDown() override {
        rt.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        fs::remove_all(dir);
        SDL_Quit();
    }
    std::vector<Uint32> painted() {
        rs->render(*rt);
        SDL_RenderFlush(renderer);
        return pixelsOf(screen);
    }
    /// The whole picture, read from its file, drawn by the renderer over the view (at the
    /// renderer's scale, as the painter's draws are).
    std::vector<Uint32> whole(const std::string& name) {
        std::string error;
        SDL_Surface* pic = eng::PngFile::read((dir / "art" / (name + ".png")).string(), error);
        EXPECT_NE(pic, nullptr) << error;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, pic);
        SDL_FreeSurface(pic);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_FRect all{0.0f, 0.0f, 1280.0f, 720.0f};
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);  // the camera's colour, where a scaled sky leaves the frame open
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, tex, nullptr, &all);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(tex);
        return pixelsOf(screen);
    }
    fs::path dir;
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::Runtime> rt;
    eng::RenderSystem* rs = nullptr;
    eng::SdlPainter* painter_ = nullptr;
};

TEST_F(StripPaintTest, ASkyDrawnFromItsStripIsTheWholeSkyAtItsOwnSizeScaledAndBack) {
    for (const std::string name : {"bg/sky_day", "bg/sky_dusk"}) {
        SCOPED_TRACE(name);
        auto* s = rt->createObject(name)->addComponent<eng::SpriteRenderer>();
        s->sprite = name;
        s->size = {20.0f, 11.25f};
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const std::vector<Uint32> expected = whole(name);
        EXPECT_TRUE(painted() == expected) << "at its own size";
        const eng::TextureCache::Picture* picture = painter_->textures().picture(name);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->strip(), nullptr) << "held as a strip";
        EXPECT_FALSE(picture->resident()) << "and not whole";
        EXPECT_EQ(picture->width(), 1280);
        EXPECT_EQ(picture->height(), 720);
        // A window off the reference size scales every draw: the whole picture, from its file.
        SDL_RenderSetScale(renderer, 0.7f, 0.7f);
        EXPECT_TRUE(painted() == whole(name)) << "scaled";
        EXPECT_TRUE(picture->resident());
        EXPECT_EQ(picture->strip(), nullptr) << "held whole from then on, not twice";
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        EXPECT_TRUE(painted() == expected) << "back at its own size";
        rt->destroy(&s->gameObject());
        rt->frame(0.0f);
    }
}

}  // namespace
