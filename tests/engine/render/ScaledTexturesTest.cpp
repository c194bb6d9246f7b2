// A stretched copy must land the very pixels the software renderer's own scaling would (with
// its filter, blending, tint and fade, and cut by the frame's edges), and copies are made only
// for sizes drawn frame after frame and dropped when no longer drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/ScaledTextures.h"

namespace {

constexpr int kW = 320, kH = 180;

struct ScaledTexturesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
        // A 37 x 23 picture of changing colours and alpha (some pixels clear, some opaque), so
        // that any other filter, rounding or blend shows.
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < pic->h; ++y)
            for (int x = 0; x < pic->w; ++x) {
                const Uint32 a = (x * 7 + y * 11) % 5 == 0 ? 0 : (x < 20 ? 255 : static_cast<Uint32>(x * 9 + y * 3) & 0xFF);
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + y * pic->pitch)[x] =
                    a << 24 | static_cast<Uint32>(x * 29 % 256) << 16 | static_cast<Uint32>(y * 41 % 256) << 8 |
                    static_cast<Uint32>((x + y) * 13 % 256);
            }
        texture = SDL_CreateTextureFromSurface(renderer, pic);
        SDL_FreeSurface(pic);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        SDL_Quit();
    }
    /// One frame over a striped background: the picture drawn to `dst`, through `copies` or not.
    std::vector<Uint32> frame(const SDL_FRect& dst, Uint8 tint, Uint8 fade, eng::ScaledTextures* copies) {
        SDL_SetRenderDrawColor(renderer, 30, 160, 90, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 40, 220, 255);
        for (int x = 0; x < kW; x += 16) {
            SDL_Rect stripe{x, 0, 8, kH};
            SDL_RenderFillRect(renderer, &stripe);
        }
        SDL_Texture* t = texture;
        SDL_Rect src{0, 0, 37, 23};
        SDL_FRect d = dst;
        if (copies) copies->fit(t, src, d);
        SDL_SetTextureColorMod(t, 255, tint, 255);
        SDL_SetTextureAlphaMod(t, fade);
        SDL_RenderCopyF(renderer, t, &src, &d);
        SDL_RenderPresent(renderer);
        if (copies) copies->endFrame();
        const auto* p = static_cast<const Uint32*>(screen->pixels);
        return {p, p + kW * kH};
    }
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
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
        eng::ScaledTextures copies(renderer);
        ASSERT_TRUE(copies.enabled());
        const std::vector<Uint32> scaledEachTime = frame(c.dst, c.tint, c.fade, nullptr);
        frame(c.dst, c.tint, c.fade, &copies);  // asked for once: drawn scaled, as before
        frame(c.dst, c.tint, c.fade, &copies);  // asked for again: stretched once, then copied
        ASSERT_EQ(copies.size(), 1u);
        const std::vector<Uint32> fromCopy = frame(c.dst, c.tint, c.fade, &copies);
        int differing = 0;
        for (std::size_t i = 0; i < fromCopy.size(); ++i) differing += fromCopy[i] != scaledEachTime[i] ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ScaledTexturesTest, OnlySizesDrawnFrameAfterFrameAreCopiedAndIdleCopiesGo) {
    eng::ScaledTextures copies(renderer);
    const SDL_Rect src{0, 0, 37, 23};
    // A popup growing: a new size every frame is never copied.
    for (int w = 40; w < 60; ++w) {
        EXPECT_EQ(copies.get(texture, src, w, 30), nullptr);
        copies.endFrame();
    }
    EXPECT_EQ(copies.size(), 0u);
    // A size asked for two frames running is copied, and kept while it is drawn.
    EXPECT_EQ(copies.get(texture, src, 74, 46), nullptr);
    copies.endFrame();
    SDL_Texture* copy = copies.get(texture, src, 74, 46);
    ASSERT_NE(copy, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 74);
    EXPECT_EQ(h, 46);
    for (long f = 0; f < eng::ScaledTextures::kKeepFrames; ++f) copies.endFrame();
    EXPECT_EQ(copies.get(texture, src, 74, 46), copy);
    // Not drawn for longer than it is kept: gone.
    for (long f = 0; f <= eng::ScaledTextures::kKeepFrames + 1; ++f) copies.endFrame();
    EXPECT_EQ(copies.size(), 0u);
}

TEST_F(ScaledTexturesTest, ALetterboxedOutputIsLeftToTheRenderer) {
    // A scaled drawing space scales each rectangle again: a copy at the asked size would be off.
    eng::ScaledTextures copies(renderer);
    SDL_RenderSetScale(renderer, 1.5f, 1.5f);
    SDL_Texture* t = texture;
    SDL_Rect src{0, 0, 37, 23};
    SDL_FRect dst{10.0f, 10.0f, 74.0f, 46.0f};
    for (int f = 0; f < 3; ++f) {
        copies.fit(t, src, dst);
        copies.endFrame();
    }
    EXPECT_EQ(t, texture);
    EXPECT_EQ(copies.size(), 0u);
}

}  // namespace
