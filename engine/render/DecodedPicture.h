#pragma once
// A picture read from its PNG file into memory (PngFile), ready to become a texture (TextureCache). Reading
// touches no renderer, so it may run on any thread; the texture is made on the renderer's.
//
// A large picture is read a row at a time and never held whole here: an opaque one whose rows
// are plain but in a few columns (a sky) comes as its strip, any other as its packed rows
// (PackedPicture), from which its texture, or a copy stretched to the size it is drawn at, is
// made when first drawn.
#include <string>

#include "engine/render/PackedPicture.h"
#include "engine/render/StripPicture.h"

struct SDL_Surface;

namespace eng {

struct DecodedPicture {
    /// Pictures of at least this many pixels are held as a strip or packed (smaller ones cost
    /// little whole, and are drawn at once).
    static constexpr long kHeldPixels = 256L * 256;

    /// The pixels in the textures' format, ARGB8888 (owned: freed by the texture cache, or by
    /// release()); null when unreadable or packed.
    SDL_Surface* picture = nullptr;
    /// Every pixel is fully opaque.
    bool opaque = true;
    /// When not empty, `picture` holds only the strip and the columns of an opaque picture
    /// whose rows are each one colour elsewhere (a sky), and this says where they go.
    StripPicture strip;
    /// When complete, the picture's rows (and `picture` is null).
    PackedPicture packed;
    /// Why the picture could not be read.
    std::string error;

    /// Reads the file; any thread. `held`: a large picture comes as a strip or packed (else
    /// whole, as a texture made at once wants it).
    static DecodedPicture read(const std::string& path, bool held = true);
    /// Frees the pixels that no texture took.
    void release();
};

}  // namespace eng
