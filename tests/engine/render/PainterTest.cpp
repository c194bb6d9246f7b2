// What the SDL painter puts on screen, read back from a software renderer drawing into memory:
// a scrolled texture offset moves the picture the right way, a turned object is drawn mirrored,
// the sorting order decides what is on top, a text on a world object shows on its picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

constexpr Uint32 kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

struct PainterTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        dir = fs::temp_directory_path() / ("tr_painter_" + std::to_string(::getpid()));
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "fonts");
        fs::copy_file(fs::path(TR_BUILD_ASSETS) / "fonts" / "DejaVuSans-Bold.ttf", dir / "fonts" / "DejaVuSans-Bold.ttf");
        // A 64x64 picture: red on its left half, blue on its right half.
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
        SDL_FillRect(pic, &left, kRed);
        SDL_FillRect(pic, &right, kBlue);
        std::string pngError;
        ASSERT_TRUE(eng::PngFile::write((dir / "art" / "halves.png").string(), pic, pngError)) << pngError;
        SDL_FreeSurface(pic);
        // An opaque picture all of one colour, big enough to cover the frame when stretched.
        SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 32, 18, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(solid, nullptr, kYellow);
        ASSERT_TRUE(eng::PngFile::write((dir / "art" / "solid.png").string(), solid, pngError)) << pngError;
        SDL_FreeSurface(solid);
        screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        rt = test::makeRuntime("");
        rs = rt->add(std::make_unique<eng::RenderSystem>());
        rs->setPainter(std::make_unique<eng::SdlPainter>(renderer, dir.string()));
        rt->createObject("Camera")->addComponent<eng::Camera>();
    }
    void TearDown() override {
        rt.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        fs::remove_all(dir);
        TTF_Quit();
        SDL_Quit();
    }
    eng::SpriteRenderer* sprite(const char* name) {
        auto* s = rt->createObject(name)->addComponent<eng::SpriteRenderer>();
        s->sprite = "halves";
        return s;
    }
    Uint32 pixel(int x, int y) {
        rs->render(*rt);
        SDL_RenderPresent(renderer);
        return static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x] | 0xFF000000;
    }
    /// The columns of a screen box that hold white pixels (a white text), after one render.
    struct WhiteSpan {
        int pixels = 0;
        int left = 0;
        int right = -1;
        int width() const { return right - left + 1; }
    };
    WhiteSpan white(int x0, int y0, int x1, int y1) {
        rs->render(*rt);
        SDL_RenderPresent(renderer);
        WhiteSpan span;
        span.left = x1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Uint32 p = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
                if (((p >> 16) & 0xFF) > 220 && ((p >> 8) & 0xFF) > 220 && (p & 0xFF) > 220) {
                    ++span.pixels;
                    span.left = std::min(span.left, x);
                    span.right = std::max(span.right, x);
                }
            }
        return span;
    }
    /// A 2 x 1 unit picture with a white "+100" on it, as a score popup is.
    eng::Text* popup(const char* name) {
        auto* s = sprite(name);
        s->size = {2.0f, 1.0f};
        auto* t = s->gameObject().addComponent<eng::Text>();
        t->text = "+100";
        t->color = {1, 1, 1, 1};
        return t;
    }
    // The world origin is the screen centre; one unit is 64 pixels.
    static constexpr int kLeftOfCentre = 640 - 16, kRightOfCentre = 640 + 16, kMid = 360;

    fs::path dir;
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::Runtime> rt;
    eng::RenderSystem* rs = nullptr;
};

TEST_F(PainterTest, DrawsThePictureWhereTheObjectIs) {
    sprite("s");
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kRed);
    EXPECT_EQ(pixel(kRightOfCentre, kMid), kBlue);
}

TEST_F(PainterTest, AHalfTextureOffsetShiftsTheRepeatingPictureLeft) {
    auto* s = sprite("s");
    s->material.mainTextureOffset = {0.5f, 0.0f};
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kBlue);
    EXPECT_EQ(pixel(kRightOfCentre, kMid), kRed);
    s->material.mainTextureOffset = {1.0f, 0.0f};  // a whole repeat looks like none
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kRed);
}

// A frame whose first picture is opaque and covers it all is not cleared first (the sky): a
// picture that leaves any pixel open, or lets the background through, must still get the
// camera's colour under it, never what the frame before left there.
TEST_F(PainterTest, TheCameraColourShowsWhereverTheFirstPictureLeavesTheFrameOpen) {
    auto* cam = rt->find("Camera")->getComponent<eng::Camera>();
    cam->backgroundColor = {0, 0, 1, 1};  // blue
    auto* sky = rt->createObject("Sky")->addComponent<eng::SpriteRenderer>();
    sky->sprite = "solid";
    struct Case {
        const char* what;
        eng::Vec2 size;
        float alpha;
        int x, y;
        Uint32 expected;
    };
    const Case cases[] = {
        {"covering: the picture everywhere", {20.0f, 11.25f}, 1.0f, 0, 0, kYellow},
        {"covering, far corner", {20.0f, 11.25f}, 1.0f, 1279, 719, kYellow},
        {"a pixel short on the right", {19.98f, 11.25f}, 1.0f, 1279, 360, 0xFF0000FF},
        {"a pixel short at the bottom", {20.0f, 11.2f}, 1.0f, 640, 719, 0xFF0000FF},
        {"covering but see-through: blue under it", {20.0f, 11.25f}, 0.0f, 640, 360, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky->size = {20.0f, 11.25f};
        sky->color = {1, 1, 1, 1};
        ASSERT_EQ(pixel(640, 360), kYellow);  // the frame before: yellow everywhere
        sky->size = c.size;
        sky->color = {1, 1, 1, c.alpha};
        EXPECT_EQ(pixel(c.x, c.y), c.expected);
    }
}

TEST_F(PainterTest, TurningAboutYMirrorsThePicture) {
    auto* s = sprite("s");
    s->transform().setEulerAngles({0, 180, 0});
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kBlue);
    EXPECT_EQ(pixel(kRightOfCentre, kMid), kRed);
}

TEST_F(PainterTest, HigherSortingOrderDrawsOnTopAndHiddenRenderersDoNot) {
    auto* back = sprite("back");
    auto* front = sprite("front");
    front->flipX = true;  // blue on the left where back is red
    back->sortingOrder = 1;
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kRed);
    back->sortingOrder = -1;
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kBlue);
    front->setEnabled(false);  // the blink's hidden phase
    EXPECT_EQ(pixel(kLeftOfCentre, kMid), kRed);
}

TEST_F(PainterTest, AWorldTextShowsOnItsObjectsPictureWhereverTheObjectGoes) {
    eng::Text* text = popup("popup");
    // The picture covers x 576..704, y 328..392 at the origin.
    WhiteSpan atOrigin = white(576, 328, 704, 392);
    EXPECT_GT(atOrigin.pixels, 40);
    EXPECT_EQ(white(0, 0, 1280, 320).pixels, 0);  // nothing of it elsewhere
    text->transform().setPosition({5.0f, 2.0f, 0.0f});  // picture at x 896..1024, y 200..264
    EXPECT_GT(white(896, 200, 1024, 264).pixels, 40);
    EXPECT_EQ(white(576, 328, 704, 392).pixels, 0);
    text->setEnabled(false);
    EXPECT_EQ(white(896, 200, 1024, 264).pixels, 0);
}

TEST_F(PainterTest, AWorldTextGrowsWithItsObject) {
    eng::Text* text = popup("popup");
    const int base = white(512, 296, 768, 424).width();
    text->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    const int grown = white(512, 296, 768, 424).width();
    ASSERT_GT(base, 20);
    EXPECT_NEAR(static_cast<float>(grown) / static_cast<float>(base), 2.0f, 0.2f);
}

TEST_F(PainterTest, TheLinesOfAWrappedTextLineUpByItsAlignment) {
    // A 4 x 2 unit picture (x 512..768); the first line is much longer than the second.
    eng::Text* text = popup("plate");
    text->gameObject().getComponent<eng::SpriteRenderer>()->size = {4.0f, 2.0f};
    text->text = "+100000\n+1";
    auto secondLineMiddle = [&](eng::TextAlign align) {
        text->alignment = align;
        const WhiteSpan second = white(512, 362, 768, 424);
        EXPECT_GT(second.pixels, 10);
        return (second.left + second.right) * 0.5f;
    };
    EXPECT_NEAR(secondLineMiddle(eng::TextAlign::Center), 640.0f, 4.0f);
    // Left-aligned, the short line starts where the long one does, well left of the middle.
    EXPECT_LT(secondLineMiddle(eng::TextAlign::Left), 600.0f);
}

// Texts are rasterized once and kept while they do not change: the kept picture must be the one
// the text would get drawn afresh. The same words in the same colour differ by their outline
// width (the ring is the glyphs grown by it) and, when wrapped, by the width they wrap at.
TEST_F(PainterTest, AKeptTextPictureIsTheOneItWouldGetDrawnAfresh) {
    eng::GameObject* canvas = rt->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    auto* text = rt->createObject("Label", &canvas->transform())->addComponent<eng::Text>();
    text->text = "Level 12\nMeadow and more";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    text->outlineColor = {0, 0, 0, 1};
    eng::UIRect* rect = text->gameObject().getComponent<eng::UIRect>();
    if (!rect) rect = text->gameObject().addComponent<eng::UIRect>();
    eng::Vec2* area = &rect->sizeDelta;
    auto frame = [&] {
        rs->render(*rt);
        SDL_RenderPresent(renderer);
        const auto* px = static_cast<const Uint32*>(screen->pixels);
        return std::vector<Uint32>(px, px + screen->h * screen->pitch / 4);
    };
    const struct {
        const char* change;
        std::function<void()> first, then;
    } cases[] = {
        {"outline 3, then 8", [&] { text->outline = 3; }, [&] { text->outline = 8; }},
        {"wrapped at 600, then at 200", [&] { *area = {600, 200}; }, [&] { *area = {200, 200}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        text->outline = 0;
        *area = {600, 200};
        c.first();
        frame();
        c.then();
        const std::vector<Uint32> kept = frame();
        rs->setPainter(std::make_unique<eng::SdlPainter>(renderer, dir.string()));  // nothing kept
        EXPECT_TRUE(kept == frame());
    }
}

TEST_F(PainterTest, AnOutlinedWhiteTextReadsOverWhiteOnEverySide) {
    // A white HUD count over a white cloud: without an outline only its soft shadow shows (down
    // and to the right, never dark); with one a dark ring goes round the glyphs on all sides.
    eng::GameObject* canvas = rt->createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::Image>()->color = {1, 1, 1, 1};
    auto* text = rt->createObject("Count", &canvas->transform())->addComponent<eng::Text>();
    text->text = "000";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    struct Box {
        int left = 1280, top = 720, right = -1, bottom = -1, count = 0;
    };
    auto darkBox = [&]() {
        rs->render(*rt);
        SDL_RenderPresent(renderer);
        Box b;
        for (int y = 300; y < 420; ++y)
            for (int x = 540; x < 740; ++x) {
                Uint32 p = static_cast<Uint32*>(screen->pixels)[y * screen->pitch / 4 + x];
                if (((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100) {
                    ++b.count;
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
            }
        return b;
    };
    EXPECT_EQ(darkBox().count, 0);
    text->outline = 3;
    const Box ring = darkBox();
    ASSERT_GT(ring.count, 100);
    // Around the middle of the canvas, where the centred text stands, and on both sides of it.
    EXPECT_LT(ring.left, 640 - 20);
    EXPECT_GT(ring.right, 640 + 20);
    EXPECT_LT(ring.top, 360 - 8);
    EXPECT_GT(ring.bottom, 360 + 8);
    text->outlineColor = {1, 0, 0, 1};
    EXPECT_EQ(darkBox().count, 0) << "a red ring is no dark one";
}

}  // namespace
