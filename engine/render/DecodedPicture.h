#pragma once
// A picture read from its PNG file into memory (PngFile), ready to become a texture (TextureCache). Reading
// touches no renderer, so it may run on any thread; the texture is made on the renderer's.
#include <string>

#include "engine/render/StripPicture.h"

struct SDL_Surface;

namespace eng {

struct DecodedPicture {
    /// The pixels in the textures' format, ARGB8888 (owned: freed by the texture cache, or by
    /// release()); null when unreadable.
    SDL_Surface* picture = nullptr;
    /// Every pixel is fully opaque.
    bool opaque = true;
    /// When not empty, `picture` holds only the strip and the columns of an opaque picture
    /// whose rows are each one colour elsewhere (a sky), and this says where they go.
    StripPicture strip;
    /// Why the picture could not be read.
    std::string error;

    /// Reads the file; any thread. `asStrip`: a picture that can be held as a strip is (else whole).
    static DecodedPicture read(const std::string& path, bool asStrip = true);
    /// Frees the pixels that no texture took.
    void release();
};

}  // namespace eng
