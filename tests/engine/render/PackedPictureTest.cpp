// A picture packed row by row unpacks to the very pixels it was given, in any order of rows:
// runs and single pixels of every length, rows that are one run or none, and every picture of
// the art; it is opaque exactly when every pixel is.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PackedPicture.h"
#include "engine/render/PngFile.h"

namespace {

namespace fs = std::filesystem;

/// Packs `rows` (each `w` pixels) and unpacks them last row first.
std::vector<std::uint32_t> roundTrip(const std::vector<std::uint32_t>& pixels, int w, bool& opaque) {
    const int h = static_cast<int>(pixels.size()) / w;
    eng::PackedPicture packed(w, h);
    for (int y = 0; y < h; ++y) {
        EXPECT_FALSE(packed.complete());
        packed.addRow(pixels.data() + static_cast<std::size_t>(y) * w);
    }
    EXPECT_TRUE(packed.complete());
    std::vector<std::uint32_t> out(pixels.size(), 0x12345678u);
    for (int y = h - 1; y >= 0; --y) packed.unpackRow(y, out.data() + static_cast<std::size_t>(y) * w);
    opaque = packed.opaque();
    return out;
}

TEST(PackedPictureTest, RowsOfRunsAndSinglePixelsComeBackTheSame) {
    constexpr std::uint32_t A = 0xFF102030u, B = 0xFF405060u, C = 0x80708090u, D = 0x00000000u;
    struct Case {
        const char* what;
        int w;
        std::vector<std::uint32_t> pixels;
        bool opaque;
    };
    const Case cases[] = {
        {"one colour", 7, {A, A, A, A, A, A, A}, true},
        {"no two alike", 5, {A, B, C, D, A}, false},
        {"runs of one, two, three and four", 10, {A, B, B, C, C, C, D, D, D, D}, false},
        {"a run at each end", 8, {D, D, D, A, B, C, C, C}, false},
        {"two alike, not a run, at the end", 4, {A, B, C, C}, false},
        {"single pixels between runs", 11, {A, A, A, B, A, A, A, A, C, D, D}, false},
        {"one pixel a row", 1, {A, B, B, C}, false},
        {"opaque rows of runs and singles", 6, {A, A, A, B, A, B, B, B, B, A, A, B}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool opaque = false;
        EXPECT_EQ(roundTrip(c.pixels, c.w, opaque), c.pixels);
        EXPECT_EQ(opaque, c.opaque);
    }
}

TEST(PackedPictureTest, EveryPictureOfTheArtComesBackTheSame) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TR_BUILD_ASSETS) / "art")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        std::vector<std::uint32_t> pixels;
        int w = 0;
        std::string error;
        ASSERT_TRUE(eng::PngFile::readRows(
            entry.path().string(), error, [&](int width, int) { w = width; },
            [&](const std::uint32_t* row) { pixels.insert(pixels.end(), row, row + w); }))
            << error;
        bool opaque = false, allOpaque = true;
        for (std::uint32_t p : pixels) allOpaque = allOpaque && (p >> 24) == 0xFFu;
        EXPECT_TRUE(roundTrip(pixels, w, opaque) == pixels);
        EXPECT_EQ(opaque, allOpaque);
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

}  // namespace
