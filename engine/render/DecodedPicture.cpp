#include "engine/render/DecodedPicture.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/PngFile.h"

namespace eng {
namespace {

/// Whether any pixel of a surface in the textures' format is see-through.
bool opaqueSurface(const SDL_Surface* p) {
    for (int y = 0; y < p->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + static_cast<size_t>(y) * p->pitch);
        for (int x = 0; x < p->w; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
    }
    return true;
}

}  // namespace

DecodedPicture DecodedPicture::read(const std::string& path, bool held) {
    DecodedPicture d;
    if (!held) {
        d.picture = PngFile::read(path, d.error);
        if (d.picture) d.opaque = opaqueSurface(d.picture);
        return d;
    }
    // A small picture goes row by row into its surface, a large one into its packed rows.
    SDL_Surface* whole = nullptr;
    PackedPicture packed;
    int y = 0;
    const bool read = PngFile::readRows(
        path, d.error,
        [&](int w, int h) {
            if (long{w} * h >= kHeldPixels) packed = PackedPicture(w, h);
            else whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        },
        [&](const std::uint32_t* pixels) {
            if (packed.width() > 0) {
                packed.addRow(pixels);
            } else if (whole) {
                std::memcpy(static_cast<Uint8*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch, pixels,
                            static_cast<size_t>(whole->w) * 4);
            }
            ++y;
        });
    if (!read || (packed.width() == 0 && !whole)) {
        if (whole) SDL_FreeSurface(whole);
        if (read) d.error = std::string("no memory for the pixels: ") + SDL_GetError();
        return d;
    }
    if (whole) {
        d.picture = whole;
        d.opaque = opaqueSurface(whole);
        return d;
    }
    d.opaque = packed.opaque();
    if (d.opaque) {
        // A sky: its strip, found from its rows unpacked one at a time.
        std::vector<std::uint32_t> row(static_cast<size_t>(packed.width()));
        SDL_Surface* strip = nullptr;
        d.strip = StripPicture::build(packed.width(), packed.height(), [&](int r) {
            packed.unpackRow(r, row.data());
            return row.data();
        }, strip);
        if (strip) {
            d.picture = strip;
            return d;
        }
    }
    d.packed = std::move(packed);
    return d;
}

void DecodedPicture::release() {
    if (picture) SDL_FreeSurface(picture);
    picture = nullptr;
    packed = PackedPicture{};
}

}  // namespace eng
