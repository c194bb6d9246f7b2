// A picture stretched row by row without the renderer gives SDL's own linear stretch bit for
// bit, on the real art at the size the level draws it and at odd sizes grown and shrunk, and
// the probe that chooses how to weigh finds a way that is not SDL's out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/LinearStretch.h"
#include "engine/render/PngFile.h"

namespace {

using eng::LinearStretch;

const std::string kArt = std::string(TR_BUILD_ASSETS) + "/art";

const std::uint32_t* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

/// Pixels of the stretch of `src` (or its part `part`) to `w` x `h` that differ from SDL's own.
long differingFromSdl(SDL_Surface* src, const SDL_Rect& part, int w, int h, LinearStretch::Weighing way) {
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(SDL_SoftStretchLinear(src, &part, sdl, nullptr), 0) << SDL_GetError();
    LinearStretch stretch(part.w, part.h, w, h, way);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        int top = 0, bottom = 0;
        stretch.sourceRows(y, top, bottom);
        EXPECT_TRUE(top >= 0 && bottom < part.h && bottom - top <= 1) << "row " << y;
        stretch.row(y, rowOf(src, part.y + top) + part.x, rowOf(src, part.y + bottom) + part.x, row.data());
        for (int x = 0; x < w; ++x) differing += row[static_cast<std::size_t>(x)] != rowOf(sdl, y)[x];
    }
    SDL_FreeSurface(sdl);
    return differing;
}

struct LinearStretchTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(LinearStretchTest, EveryRowIsTheOneSdlStretchesOnTheArtAndAtOddSizes) {
    const LinearStretch::Weighing way = LinearStretch::sdlsWay();
    ASSERT_NE(way, LinearStretch::Weighing::None) << "neither way weighs as SDL does on this machine";
    struct Case {
        const char* picture;
        SDL_Rect part;  // w 0: the whole picture
        int w, h;
    };
    const Case cases[] = {
        {"bg/background", {}, 1382, 777},       // the level's background, 8% larger
        {"bg/background_dusk", {}, 1382, 777},  // the dusk levels' one
        {"bg/background", {}, 1383, 778},       // a size more either way
        {"bg/background", {}, 1279, 719},       // a pixel less
        {"bg/background", {}, 640, 360},        // halved
        {"bg/background", {}, 3001, 23},        // grown across, shrunk down
        {"bg/background", {}, 2, 2},            // the least
        {"bg/background", {300, 200, 517, 301}, 699, 433},  // a part, grown
        {"ui/panel", {}, 648, 432},
        {"ui/panel", {}, 457, 281},
        {"items/coin", {}, 97, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " to " + std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string error;
        SDL_Surface* src = eng::PngFile::read(kArt + "/" + c.picture + ".png", error);
        ASSERT_NE(src, nullptr) << error;
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        const SDL_Rect part = c.part.w > 0 ? c.part : SDL_Rect{0, 0, src->w, src->h};
        ASSERT_TRUE(LinearStretch::fits(part.w, part.h, c.w, c.h));
        EXPECT_EQ(differingFromSdl(src, part, c.w, c.h, way), 0);
        SDL_FreeSurface(src);
    }
}

TEST_F(LinearStretchTest, AWayOfWeighingThatIsNotSdlsShowsOnTheArt) {
    // The two ways differ by a level here and there: the probe must tell them apart, or a
    // machine whose SDL weighs the other way would get a stretch a level off in places.
    const LinearStretch::Weighing way = LinearStretch::sdlsWay();
    ASSERT_NE(way, LinearStretch::Weighing::None);
    const LinearStretch::Weighing other =
        way == LinearStretch::Weighing::Whole ? LinearStretch::Weighing::Stepwise : LinearStretch::Weighing::Whole;
    std::string error;
    SDL_Surface* src = eng::PngFile::read(kArt + "/bg/background.png", error);
    ASSERT_NE(src, nullptr) << error;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    EXPECT_GT(differingFromSdl(src, {0, 0, src->w, src->h}, 1382, 777, other), 0);
    SDL_FreeSurface(src);
}

}  // namespace
