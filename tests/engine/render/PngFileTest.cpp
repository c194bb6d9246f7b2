// The PNG reader and writer: every picture of the built art reads, whole or a row at a time (an
// interlaced file too), a written picture reads back the very same (every alpha and colour
// value), and a damaged file is refused with a message that says why, while the game goes on
// without the picture and names the file once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(TR_BUILD_ASSETS) / "art";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

const Uint32& pixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

/// The file's rows as readRows() gives them, after the size it said; empty when refused.
std::vector<Uint32> readByRows(const std::string& path, int& w, int& h, std::string& error) {
    std::vector<Uint32> rows;
    w = h = 0;
    const bool read = eng::PngFile::readRows(
        path, error,
        [&](int width, int height) {
            w = width;
            h = height;
        },
        [&](const std::uint32_t* row) { rows.insert(rows.end(), row, row + w); });
    return read ? rows : std::vector<Uint32>{};
}

std::vector<Uint32> pixelsOf(const SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), &pixelAt(s, 0, y), &pixelAt(s, 0, y) + s->w);
    return out;
}

struct PngFileTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        dir = fs::temp_directory_path() / ("tr_png_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        SDL_Quit();
    }
    fs::path dir;
};

TEST_F(PngFileTest, EveryPictureOfTheArtReadsAsARGB) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kArt)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        SDL_Surface* s = eng::PngFile::read(entry.path().string(), error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_GT(s->w, 0);
        int w = 0, h = 0;
        EXPECT_TRUE(readByRows(entry.path().string(), w, h, error) == pixelsOf(s)) << "read a row at a time: " << error;
        EXPECT_EQ(w, s->w);
        EXPECT_EQ(h, s->h);
        SDL_FreeSurface(s);
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
    // The sky has no alpha in its file: it reads opaque.
    std::string error;
    SDL_Surface* sky = eng::PngFile::read((kArt / "bg" / "sky_day.png").string(), error);
    ASSERT_NE(sky, nullptr) << error;
    for (int y = 0; y < sky->h; y += 37)
        for (int x = 0; x < sky->w; x += 41) ASSERT_EQ(pixelAt(sky, x, y) >> 24, 0xFFu);
    SDL_FreeSurface(sky);
}

TEST_F(PngFileTest, AWrittenPictureReadsBackTheSame) {
    // Every alpha value beside every colour channel's values, and an odd width.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 257, 31, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + y * pic->pitch)[x] =
                static_cast<Uint32>(x % 256) << 24 | static_cast<Uint32>((x * 7 + y) % 256) << 16 |
                static_cast<Uint32>((y * 13) % 256) << 8 | static_cast<Uint32>((x + y * 5) % 256);
    const std::string path = (dir / "round.png").string();
    std::string error;
    ASSERT_TRUE(eng::PngFile::write(path, pic, error)) << error;
    SDL_Surface* back = eng::PngFile::read(path, error);
    ASSERT_NE(back, nullptr) << error;
    ASSERT_EQ(back->w, pic->w);
    ASSERT_EQ(back->h, pic->h);
    int differing = 0;
    for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) differing += pixelAt(back, x, y) != pixelAt(pic, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(back);
    // A folder that is not there: refused, and nothing is left behind.
    EXPECT_FALSE(eng::PngFile::write((dir / "no" / "such" / "shot.png").string(), pic, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    SDL_FreeSurface(pic);
}

TEST_F(PngFileTest, AnInterlacedFileReadsTheSameWholeAndARowAtATime) {
    // Written here with libpng, in its seven passes (the art has none, but a file given to the
    // game may): its rows are whole only once the last pass is read.
    constexpr int kW = 37, kH = 23;
    std::vector<Uint8> rgba(static_cast<std::size_t>(kW) * kH * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<Uint8>(i * 37 + i / 5);
    const std::string path = (dir / "interlaced.png").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
        png_init_io(png, f);
        png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_bytep> rows(kH);
        for (int y = 0; y < kH; ++y) rows[static_cast<std::size_t>(y)] = rgba.data() + static_cast<std::size_t>(y) * kW * 4;
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    std::vector<Uint32> want;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        want.push_back(Uint32{rgba[i + 3]} << 24 | Uint32{rgba[i]} << 16 | Uint32{rgba[i + 1]} << 8 | rgba[i + 2]);
    std::string error;
    SDL_Surface* whole = eng::PngFile::read(path, error);
    ASSERT_NE(whole, nullptr) << error;
    EXPECT_TRUE(pixelsOf(whole) == want);
    SDL_FreeSurface(whole);
    int w = 0, h = 0;
    EXPECT_TRUE(readByRows(path, w, h, error) == want) << error;
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
}

TEST_F(PngFileTest, ADamagedFileIsRefusedWithTheReasonAndTheGameGoesOnWithoutIt) {
    const std::string good = bytesOf(kArt / "items" / "coin.png");
    ASSERT_GT(good.size(), 100u);
    std::string badCrc = good;
    badCrc[good.find("IDAT") + 8] ^= 0x55;  // the first byte of the compressed pixels
    std::string huge = good;
    huge.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));  // 65536 x 65536
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);  // IHDR's type and data
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG file"},
        {"text", "this is not a picture at all", "not a PNG file"},
        {"truncated", good.substr(0, good.size() / 2), "damaged PNG"},
        {"header-only", good.substr(0, 33), "damaged PNG"},
        {"bad-crc", badCrc, "damaged PNG"},
        {"huge", huge, "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path p = dir / (std::string(c.file) + ".png");
        writeBytes(p, c.bytes);
        std::string error;
        EXPECT_EQ(eng::PngFile::read(p.string(), error), nullptr);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        int w = 0, h = 0;
        error.clear();
        EXPECT_TRUE(readByRows(p.string(), w, h, error).empty());
        EXPECT_NE(error.find(c.why), std::string::npos) << "a row at a time: " << error;
    }
    std::string error;
    EXPECT_EQ(eng::PngFile::read((dir / "missing.png").string(), error), nullptr);
    EXPECT_EQ(error, "cannot open the file");

    // Through the texture cache: no texture, one line naming the file and why, then silence.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    {
        eng::LogCapture log;
        eng::TextureCache cache(renderer, dir.string());
        EXPECT_EQ(cache.get("truncated"), nullptr);
        EXPECT_EQ(cache.get("truncated"), nullptr);
        EXPECT_EQ(cache.picture("truncated"), nullptr);
        const std::string text = log.text();
        EXPECT_NE(text.find((dir / "truncated.png").string() + ": cannot load sprite (damaged PNG"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("cannot load sprite"), text.rfind("cannot load sprite")) << text;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
