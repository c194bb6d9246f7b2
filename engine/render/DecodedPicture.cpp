#include "engine/render/DecodedPicture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

DecodedPicture DecodedPicture::read(const std::string& path) {
    DecodedPicture d;
    d.picture = IMG_Load(path.c_str());
    if (!d.picture) {
        d.error = IMG_GetError();
        return d;
    }
    SDL_Surface* p = d.picture;
    if (p->format->format != SDL_PIXELFORMAT_ABGR8888 && p->format->Amask == 0) {
        // A picture without alpha (an opaque sky, as RGB) needs a new buffer either way: it is
        // converted here, off the renderer's thread.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(p, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return d;  // converted on upload, a strip at a time
        SDL_FreeSurface(p);
        d.picture = converted;
        d.inTextureFormat = !SDL_MUSTLOCK(converted);
        return d;  // opaque, having no alpha
    }
    if (p->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(p)) return d;  // converted on upload
    // The art is RGBA (ABGR8888 as words): swapping red and blue where the pixels lie makes it
    // the textures' format without a second copy (3.7 MB for a 1280x720 picture), and finds
    // whether it is opaque.
    bool opaque = true;
    for (int y = 0; y < p->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(p->pixels) + static_cast<size_t>(y) * p->pitch);
        for (int x = 0; x < p->w; ++x) {
            const Uint32 v = row[x];
            row[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
            opaque = opaque && (v >> 24) == 0xFFu;
        }
    }
    d.inTextureFormat = true;
    d.opaque = opaque;
    return d;
}

void DecodedPicture::release() {
    if (picture) SDL_FreeSurface(picture);
    picture = nullptr;
}

}  // namespace eng
