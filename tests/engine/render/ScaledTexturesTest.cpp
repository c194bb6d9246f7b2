// A stretched copy must land the very pixels the software renderer's own scaling would (with
// its filter, blending, tint and fade, and cut by the frame's edges), whether the renderer made
// it or it was stretched from a large picture's packed rows, and copies are made only for sizes
// drawn frame after frame and dropped when no longer drawn. A large picture drawn only through
// its copy lets its own texture (or its rows) go, and whatever wants it again gets the same
// pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 320, kH = 180;

/// A picture of changing colours and alpha (some pixels clear, some opaque), so that any other
/// filter, rounding or blend shows.
SDL_Surface* pattern(int w, int h) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) {
            const Uint32 a = (x * 7 + y * 11) % 5 == 0 ? 0 : (x % 37 < 20 ? 255 : static_cast<Uint32>(x * 9 + y * 3) & 0xFF);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + y * pic->pitch)[x] =
                a << 24 | static_cast<Uint32>(x * 29 % 256) << 16 | static_cast<Uint32>(y * 41 % 256) << 8 |
                static_cast<Uint32>((x + y) * 13 % 256);
        }
    return pic;
}

struct ScaledTexturesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
        dir = fs::temp_directory_path() / ("tr_scaled_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A small picture (37 x 23) and a large one, large enough to let its own texture go.
        std::string pngError;
        for (auto [name, w, h] : {std::tuple{"small", 37, 23}, std::tuple{"large", 300, 240}}) {
            SDL_Surface* pic = pattern(w, h);
            ASSERT_TRUE(eng::PngFile::write((dir / (std::string(name) + ".png")).string(), pic, pngError)) << pngError;
            SDL_FreeSurface(pic);
        }
        textures = std::make_unique<eng::TextureCache>(renderer, dir.string());
        picture = textures->picture("small");
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override {
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        fs::remove_all(dir);
        SDL_Quit();
    }
    /// One frame over a striped background: `p` drawn to `dst`, through `copies` or not (its own
    /// texture from `cache`, by default the fixture's).
    std::vector<Uint32> frame(const SDL_FRect& dst, Uint8 tint, Uint8 fade, eng::ScaledTextures* copies,
                              eng::TextureCache::Picture* p = nullptr, eng::TextureCache* cache = nullptr) {
        if (!p) p = picture;
        if (!cache) cache = textures.get();
        SDL_SetRenderDrawColor(renderer, 30, 160, 90, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 40, 220, 255);
        for (int x = 0; x < kW; x += 16) {
            SDL_Rect stripe{x, 0, 8, kH};
            SDL_RenderFillRect(renderer, &stripe);
        }
        SDL_Rect src{0, 0, p->width(), p->height()};
        SDL_FRect d = dst;
        SDL_Texture* t = copies ? copies->fit(*p, src, d) : cache->texture(*p);
        EXPECT_NE(t, nullptr);
        SDL_SetTextureColorMod(t, 255, tint, 255);
        SDL_SetTextureAlphaMod(t, fade);
        SDL_RenderCopyF(renderer, t, &src, &d);
        SDL_RenderPresent(renderer);
        if (copies) copies->endFrame();
        const auto* px = static_cast<const Uint32*>(screen->pixels);
        return {px, px + kW * kH};
    }
    /// A piece of a picture: the part `src` drawn at `x`, `w` wide and 259 pixels high.
    struct Piece {
        SDL_Rect src;
        float x, w;
    };
    /// One frame over black: the pieces of `p` drawn side by side.
    std::vector<Uint32> drawPieces(eng::ScaledTextures& copies, eng::TextureCache::Picture& p, std::initializer_list<Piece> pieces) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Piece& piece : pieces) {
            SDL_Rect src = piece.src;
            SDL_FRect d{piece.x, 0.0f, piece.w, 259.0f};
            SDL_Texture* t = copies.fit(p, src, d);
            EXPECT_NE(t, nullptr);
            if (!t) continue;
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderCopyF(renderer, t, &src, &d);
        }
        SDL_RenderPresent(renderer);
        copies.endFrame();
        const auto* px = static_cast<const Uint32*>(screen->pixels);
        return std::vector<Uint32>(px, px + kW * kH);
    }
    static int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    fs::path dir;
    std::unique_ptr<eng::TextureCache> textures;
    eng::TextureCache::Picture* picture = nullptr;
};

TEST_F(ScaledTexturesTest, AStretchedCopyLandsTheSamePixelsAsTheRenderersOwnScaling) {
    struct Case {
        const char* what;
        SDL_FRect dst;
        Uint8 tint, fade;
    };
    const Case cases[] = {
        {"grown, inside the frame", {40.0f, 30.0f, 100.0f, 61.0f}, 255, 255},
        {"shrunk, at fractions of pixels", {10.6f, 5.3f, 20.7f, 13.9f}, 255, 255},
        {"tinted and faded", {40.0f, 30.0f, 100.0f, 61.0f}, 128, 140},
        {"cut by the left and top edges", {-30.4f, -12.8f, 90.0f, 70.0f}, 255, 255},
        {"cut by the right and bottom edges", {280.2f, 150.5f, 80.0f, 50.0f}, 255, 200},
        {"larger than the frame", {-20.0f, -11.0f, 360.0f, 203.0f}, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            SCOPED_TRACE("the small picture, stretched by the renderer");
            eng::ScaledTextures copies(renderer, *textures);
            ASSERT_TRUE(copies.enabled());
            const std::vector<Uint32> scaledEachTime = frame(c.dst, c.tint, c.fade, nullptr);
            frame(c.dst, c.tint, c.fade, &copies);  // asked for once: drawn scaled, as before
            frame(c.dst, c.tint, c.fade, &copies);  // asked for again: stretched once, then copied
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(differing(frame(c.dst, c.tint, c.fade, &copies), scaledEachTime), 0);
        }
        {
            SCOPED_TRACE("the large picture, stretched from its packed rows");
            eng::TextureCache reference(renderer, dir.string()), packed(renderer, dir.string());
            eng::TextureCache::Picture* large = packed.picture("large");
            ASSERT_NE(large, nullptr);
            ASSERT_TRUE(large->packed());
            const SDL_FRect dst{c.dst.x * 3.0f, c.dst.y * 3.0f, c.dst.w * 3.0f, c.dst.h * 3.0f};
            const std::vector<Uint32> scaledEachTime = frame(dst, c.tint, c.fade, nullptr, reference.picture("large"), &reference);
            eng::ScaledTextures copies(renderer, packed);
            for (int f = 0; f < 2; ++f) {
                // Made at its first ask: the picture has no texture to be drawn scaled from.
                EXPECT_EQ(differing(frame(dst, c.tint, c.fade, &copies, large, &packed), scaledEachTime), 0) << "frame " << f;
                EXPECT_EQ(copies.size(), 1u);
                EXPECT_TRUE(large->packed());
            }
        }
    }
}

TEST_F(ScaledTexturesTest, OnlySizesDrawnFrameAfterFrameAreCopiedAndIdleCopiesGo) {
    eng::ScaledTextures copies(renderer, *textures);
    const SDL_Rect src{0, 0, 37, 23};
    // A popup growing: a new size every frame is never copied.
    for (int w = 40; w < 60; ++w) {
        EXPECT_EQ(copies.get(*picture, src, w, 30), nullptr);
        copies.endFrame();
    }
    EXPECT_EQ(copies.size(), 0u);
    // A size asked for two frames running is copied, and kept while it is drawn.
    EXPECT_EQ(copies.get(*picture, src, 74, 46), nullptr);
    copies.endFrame();
    SDL_Texture* copy = copies.get(*picture, src, 74, 46);
    ASSERT_NE(copy, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 74);
    EXPECT_EQ(h, 46);
    for (long f = 0; f < eng::ScaledTextures::kKeepFrames; ++f) copies.endFrame();
    EXPECT_EQ(copies.get(*picture, src, 74, 46), copy);
    // Not drawn for longer than it is kept: gone.
    for (long f = 0; f <= eng::ScaledTextures::kKeepFrames + 1; ++f) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u);

    // A packed picture growing: its first size is copied at once (it has no texture to draw
    // scaled from), and goes as soon as a frame passes it by; the picture's texture is
    // unpacked for the sizes that follow, and none of them is copied.
    eng::TextureCache::Picture* large = textures->picture("large");
    ASSERT_TRUE(large->packed());
    const SDL_Rect whole{0, 0, 300, 240};
    EXPECT_NE(copies.get(*large, whole, 200, 160), nullptr);
    EXPECT_TRUE(large->packed());
    copies.endFrame();
    for (int w = 201; w < 220; ++w) {
        EXPECT_EQ(copies.get(*large, whole, w, 160), nullptr);
        SDL_FRect dst{0.0f, 0.0f, static_cast<float>(w), 160.0f};
        SDL_Rect src = whole;
        EXPECT_EQ(copies.fit(*large, src, dst), textures->get("large"));
        copies.endFrame();
        EXPECT_EQ(copies.size(), 0u) << "at " << w;
    }
    EXPECT_FALSE(large->packed());
}

TEST_F(ScaledTexturesTest, ALetterboxedOutputIsLeftToTheRenderer) {
    // A scaled drawing space scales each rectangle again: a copy at the asked size would be off.
    eng::ScaledTextures copies(renderer, *textures);
    SDL_RenderSetScale(renderer, 1.5f, 1.5f);
    SDL_Rect src{0, 0, 37, 23};
    SDL_FRect dst{10.0f, 10.0f, 74.0f, 46.0f};
    SDL_Texture* t = nullptr;
    for (int f = 0; f < 3; ++f) {
        t = copies.fit(*picture, src, dst);
        copies.endFrame();
    }
    EXPECT_EQ(t, textures->get("small"));
    EXPECT_EQ(copies.size(), 0u);
}

TEST_F(ScaledTexturesTest, ALargePictureDrawnOnlyThroughItsCopyLetsItsOwnTextureGoAndComesBackTheSame) {
    // What a fresh cache draws, that never let anything go, is what every step must draw.
    eng::TextureCache fresh(renderer, dir.string());
    eng::TextureCache::Picture* reference = fresh.picture("large");
    eng::TextureCache::Picture* large = textures->picture("large");
    ASSERT_NE(large, nullptr);
    ASSERT_NE(reference, nullptr);
    const SDL_FRect grown{-12.0f, -20.0f, 324.0f, 259.0f}, resized{5.0f, 3.0f, 250.0f, 200.0f},
        own{10.0f, -30.0f, 300.0f, 240.0f};
    eng::ScaledTextures copies(renderer, *textures);
    const std::vector<Uint32> wantGrown = frame(grown, 255, 255, nullptr, reference, &fresh);
    // Copied from its packed rows at once, then drawn only through the copy for kLetGoFrames:
    // the rows go.
    ASSERT_TRUE(large->packed());
    for (int f = 0; f < 1 + eng::ScaledTextures::kLetGoFrames; ++f) {
        EXPECT_TRUE(large->resident()) << "frame " << f;
        EXPECT_EQ(differing(frame(grown, 255, 255, &copies, large), wantGrown), 0) << "frame " << f;
    }
    EXPECT_FALSE(large->resident());
    EXPECT_EQ(differing(frame(grown, 255, 255, &copies, large), wantGrown), 0);
    // The window resized: another size, stretched from the picture made again from its file.
    const std::vector<Uint32> wantResized = frame(resized, 255, 255, nullptr, reference, &fresh);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(differing(frame(resized, 255, 255, &copies, large), wantResized), 0);
    EXPECT_TRUE(large->madeAgain());
    // At its own size it is its own texture, drawn as it always was.
    EXPECT_EQ(differing(frame(own, 255, 255, &copies, large), frame(own, 255, 255, nullptr, reference, &fresh)), 0);
    // The scene left (nothing drawn until every copy went) and shown again: the same pixels.
    for (long f = 0; f <= eng::ScaledTextures::kKeepFrames + 1; ++f) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(differing(frame(grown, 255, 255, &copies, large), wantGrown), 0);
    // Made again once, it waits longer before going again: drawn both ways now and then, it is
    // not read from its file every few frames.
    EXPECT_TRUE(large->resident());
    for (long f = 0; f <= eng::ScaledTextures::kKeepFrames; ++f) frame(grown, 255, 255, &copies, large);
    EXPECT_FALSE(large->resident());
    // Drawn at its own size first, it has its texture unpacked, and is then copied and let go
    // as any picture with a texture.
    eng::TextureCache shownFirst(renderer, dir.string());
    eng::TextureCache::Picture* unpacked = shownFirst.picture("large");
    eng::ScaledTextures later(renderer, shownFirst);
    EXPECT_EQ(differing(frame(own, 255, 255, &later, unpacked, &shownFirst), frame(own, 255, 255, nullptr, reference, &fresh)), 0);
    EXPECT_FALSE(unpacked->packed());
    for (int f = 0; f < 2 + eng::ScaledTextures::kLetGoFrames; ++f) {
        EXPECT_TRUE(unpacked->resident()) << "frame " << f;
        EXPECT_EQ(differing(frame(grown, 255, 255, &later, unpacked, &shownFirst), wantGrown), 0) << "frame " << f;
    }
    EXPECT_FALSE(unpacked->resident());
    later.clear();
    // A small picture is never let go: reading it again would cost more than it holds.
    for (int f = 0; f < 10; ++f) frame({40.0f, 30.0f, 100.0f, 61.0f}, 255, 255, &copies);
    EXPECT_TRUE(picture->resident());
}

// The scrolling background is drawn as two pieces of its picture, whose widths change every
// frame: each piece comes from the kept copy of the whole, so the pieces are that copy's
// columns turned round (no piece is stretched anew, and the let-go picture stays let go).
TEST_F(ScaledTexturesTest, PiecesOfAPictureAtItsCopysScaleComeFromThatCopy) {
    eng::TextureCache::Picture* large = textures->picture("large");
    ASSERT_NE(large, nullptr);
    eng::ScaledTextures copies(renderer, *textures);
    auto draw = [&](std::initializer_list<Piece> pieces) { return drawPieces(copies, *large, pieces); };
    std::vector<Uint32> whole;
    for (int f = 0; f < 2 + eng::ScaledTextures::kLetGoFrames; ++f) whole = draw({{{0, 0, 300, 240}, 0.0f, 324.0f}});
    ASSERT_FALSE(large->resident());
    for (int cut : {1, 37, 150, 299}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const int onCopy = static_cast<int>(std::lround(cut * 324.0 / 300.0));
        const std::vector<Uint32> got = draw({{{cut, 0, 300 - cut, 240}, 0.0f, static_cast<float>(324 - onCopy)},
                                              {{0, 0, cut, 240}, static_cast<float>(324 - onCopy), static_cast<float>(onCopy)}});
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (int from = (x + onCopy) % 324; from < kW) wrong += got[static_cast<std::size_t>(y * kW + x)] != whole[static_cast<std::size_t>(y * kW + from)];
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(large->resident()) << "the pieces did not want the picture back";
    }
}

// Scrolled from its first frame, the picture's whole is never drawn: the scale a piece suggests
// is only a guess, and its copy is made from the size asked two frames running, as for a picture
// that was never packed (the first guess may be a pixel off the size that settles).
TEST_F(ScaledTexturesTest, APictureScrolledFromItsFirstFrameDrawsAsOneThatWasNeverPacked) {
    eng::TextureCache packedCache(renderer, dir.string()), unpackedCache(renderer, dir.string());
    eng::TextureCache::Picture* packed = packedCache.picture("large");
    eng::TextureCache::Picture* unpacked = unpackedCache.picture("large");
    ASSERT_TRUE(packed->packed());
    ASSERT_NE(unpackedCache.texture(*unpacked), nullptr);
    eng::ScaledTextures fromPacked(renderer, packedCache), fromTexture(renderer, unpackedCache);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // The cut moves a few columns a frame; the pieces' widths are rounded as the painter's.
        const int cut = 41 + 3 * f;
        const float first = static_cast<float>(300 - cut) * 1.08f, second = static_cast<float>(cut) * 1.08f;
        const std::initializer_list<Piece> pieces = {{{cut, 0, 300 - cut, 240}, 0.0f, first}, {{0, 0, cut, 240}, first, second}};
        EXPECT_EQ(differing(drawPieces(fromPacked, *packed, pieces), drawPieces(fromTexture, *unpacked, pieces)), 0);
        EXPECT_EQ(fromPacked.size(), fromTexture.size());
    }
}

}  // namespace
