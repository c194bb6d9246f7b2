#pragma once
// PNG files to and from ARGB8888 surfaces, with libpng: the art's pictures, the screenshots, the
// picture tools. Any kind of PNG is read (palette, grey, 16-bit, interlaced, with or without
// alpha) and comes out as 8-bit ARGB8888, the textures' format, opaque where the file has no
// alpha; the values are the file's own (no gamma is applied, as the art has none). Writing gives
// an 8-bit RGBA file. Neither touches a renderer: any thread may read or write.
//
// A file that cannot be read (missing, not a PNG, truncated, damaged, too large) gives null and a
// message saying why; callers name the file in what they report.
#include <cstdint>
#include <functional>
#include <string>

struct SDL_Surface;

namespace eng {

class PngFile {
public:
    /// Sides past this (and pictures past kMaxPixels) are refused before any pixel memory is
    /// taken: no art comes near, and a damaged header could otherwise ask for gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long kMaxPixels = 16L * 1024 * 1024;

    /// A new ARGB8888 surface with the file's pixels (the caller frees it), or null with `error`.
    static SDL_Surface* read(const std::string& path, std::string& error);
    /// Told the picture's size once its header is read, before any row.
    using SizeFn = std::function<void(int w, int h)>;
    /// Given each row in turn, top to bottom: width ARGB8888 words, valid during the call.
    using RowFn = std::function<void(const std::uint32_t* pixels)>;
    /// Reads the file a row at a time, for a caller that keeps the pixels another way than as
    /// one surface: only a row is held (but for an interlaced file, whose rows are whole only
    /// after its last pass: it is read whole first). False with `error` when it cannot be read;
    /// rows given before a damaged part was found are not taken back.
    static bool readRows(const std::string& path, std::string& error, const SizeFn& size, const RowFn& row);
    /// Writes a 32-bit ARGB8888 surface as an 8-bit RGBA PNG; false with `error`, and no file
    /// left half written under that name.
    static bool write(const std::string& path, SDL_Surface* surface, std::string& error);
};

}  // namespace eng
