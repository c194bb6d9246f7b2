#pragma once
// PNG files to and from ARGB8888 surfaces, with libpng: the art's pictures, the screenshots, the
// picture tools. Any kind of PNG is read (palette, grey, 16-bit, interlaced, with or without
// alpha) and comes out as 8-bit ARGB8888, the textures' format, opaque where the file has no
// alpha; the values are the file's own (no gamma is applied, as the art has none). Writing gives
// an 8-bit RGBA file. Neither touches a renderer: any thread may read or write.
//
// A file that cannot be read (missing, not a PNG, truncated, damaged, too large) gives null and a
// message saying why; callers name the file in what they report.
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
    /// Writes a 32-bit ARGB8888 surface as an 8-bit RGBA PNG; false with `error`, and no file
    /// left half written under that name.
    static bool write(const std::string& path, SDL_Surface* surface, std::string& error);
};

}  // namespace eng
