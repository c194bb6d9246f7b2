#include "engine/render/DecodedPicture.h"

#include <SDL.h>

#include "engine/render/PngFile.h"

namespace eng {

DecodedPicture DecodedPicture::read(const std::string& path, bool asStrip) {
    DecodedPicture d;
    d.picture = PngFile::read(path, d.error);
    if (!d.picture) return d;
    // The reader leaves the pixels in the textures' format; whether any is see-through is
    // found here, off the renderer's thread.
    const SDL_Surface* p = d.picture;
    for (int y = 0; y < p->h && d.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + static_cast<size_t>(y) * p->pitch);
        for (int x = 0; x < p->w; ++x)
            if ((row[x] >> 24) != 0xFFu) {
                d.opaque = false;
                break;
            }
    }
    if (d.opaque && asStrip) {
        SDL_Surface* held = nullptr;
        d.strip = StripPicture::build(d.picture, held);
        if (held) {
            SDL_FreeSurface(d.picture);
            d.picture = held;
        }
    }
    return d;
}

void DecodedPicture::release() {
    if (picture) SDL_FreeSurface(picture);
    picture = nullptr;
}

}  // namespace eng
