// Pictures decoded ahead on worker threads (PictureBatch) become the very textures a load on
// first use makes: the same pixels, alpha included, and the same opacity, for the art's RGBA
// pictures and its opaque RGB sky alike; a missing picture is reported once either way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureBatch.h"
#include "engine/render/TextureCache.h"

namespace {

const std::string kArt = std::string(TR_BUILD_ASSETS) + "/art";

struct PictureBatchTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        screen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        SDL_Quit();
    }
    /// The texture's pixels as they are, copied unblended onto a cleared screen and read back.
    std::vector<Uint32> pixelsOf(SDL_Texture* tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer, tex, nullptr, &at);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
            out.insert(out.end(), row, row + w);
        }
        return out;
    }
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
};

/// The whole picture as read on this thread, in the textures' format.
std::vector<Uint32> readHere(const std::string& name, bool& opaque) {
    eng::DecodedPicture d = eng::DecodedPicture::read(kArt + "/" + name + ".png", false);
    std::vector<Uint32> out;
    for (int y = 0; d.picture && y < d.picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(d.picture->pixels) + y * d.picture->pitch);
        out.insert(out.end(), row, row + d.picture->w);
    }
    opaque = d.opaque;
    d.release();
    return out;
}

TEST_F(PictureBatchTest, DecodedAheadOrOnFirstUseTheTextureIsThePictureAsRead) {
    // The opaque RGB sky, the RGBA background over it, and small RGBA sprites with soft edges.
    const std::vector<std::string> names = {"bg/sky_day", "bg/background", "ui/heart_full", "items/coin", "tiles/ground_top"};
    eng::TextureCache onFirstUse(renderer, kArt), ahead(renderer, kArt);
    eng::PictureBatch batch(kArt, ahead.wanted(names));
    EXPECT_EQ(ahead.adopt(batch), static_cast<int>(names.size()));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        bool opaque = false;
        const std::vector<Uint32> expected = readHere(name, opaque);
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(ahead.has(name));
        for (SDL_Texture* tex : {ahead.get(name), onFirstUse.get(name)}) {
            ASSERT_NE(tex, nullptr);
            EXPECT_EQ(ahead.opaque(tex) || onFirstUse.opaque(tex), opaque);
            EXPECT_TRUE(pixelsOf(tex) == expected) << "the pixels differ from the picture read";
        }
    }
    EXPECT_TRUE(ahead.opaque(ahead.get("bg/sky_day")));
    EXPECT_FALSE(ahead.opaque(ahead.get("bg/background")));
}

TEST_F(PictureBatchTest, WhatIsLoadedOrMissingIsLeftOutAndAMissingPictureIsReportedOnce) {
    eng::LogCapture log;
    eng::TextureCache cache(renderer, kArt);
    ASSERT_NE(cache.get("items/coin"), nullptr);
    const auto wanted = cache.wanted({"items/coin", "no/such", "no/such", "../secret", "ui/heart_full"});
    EXPECT_EQ(wanted, (std::vector<std::string>{"no/such", "ui/heart_full"}));
    EXPECT_TRUE(log.contains("bad sprite name \"../secret\""));
    eng::PictureBatch batch(kArt, wanted);
    EXPECT_EQ(cache.adopt(batch), 1);
    EXPECT_EQ(cache.get("no/such"), nullptr);
    EXPECT_EQ(cache.get("no/such"), nullptr);
    const std::string text = log.text();
    EXPECT_NE(text.find("no/such.png: cannot load sprite"), std::string::npos);
    EXPECT_EQ(text.find("cannot load sprite"), text.rfind("cannot load sprite")) << text;
}

TEST_F(PictureBatchTest, ABatchDroppedUntakenFreesWhatItDecoded) {
    // Left to the sanitizer's leak check: the pictures of a scene left before its first frame.
    eng::PictureBatch batch(kArt, {"bg/background", "items/coin", "no/such"});
}

}  // namespace
