#include "engine/render/StripPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

const Uint32* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

}  // namespace

StripPicture StripPicture::build(SDL_Surface* picture, SDL_Surface*& held) {
    held = nullptr;
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    return build(picture->w, picture->h, [picture](int y) { return rowOf(picture, y); }, held);
}

StripPicture StripPicture::build(int w, int h, const ReadRow& row, SDL_Surface*& held) {
    held = nullptr;
    StripPicture out;
    if (long{w} * h < kMinPixels || w <= kStripColumns) return out;
    // A column is plain where every row has there the colour of its first pixel.
    std::vector<char> plain(static_cast<size_t>(w), 1);
    for (int y = 0; y < h; ++y) {
        const Uint32* pixels = row(y);
        for (int x = 1; x < w; ++x)
            if (pixels[x] != pixels[0]) plain[static_cast<size_t>(x)] = 0;
    }
    const int kept = kStripColumns + static_cast<int>(std::count(plain.begin(), plain.end(), 0));
    if (kept > kMaxShare * static_cast<float>(w)) return out;

    // Plain columns come from the strip, at most its width at a time; the others from their own
    // place in the held surface, in the order they stand.
    int at = kStripColumns;
    for (int x = 0; x < w;) {
        int end = x;
        if (plain[static_cast<size_t>(x)]) {
            while (end < w && plain[static_cast<size_t>(end)] && end - x < kStripColumns) ++end;
            out.pieces_.push_back({0, x, end - x});
        } else {
            while (end < w && !plain[static_cast<size_t>(end)]) ++end;
            out.pieces_.push_back({at, x, end - x});
            at += end - x;
        }
        x = end;
    }
    held = SDL_CreateRGBSurfaceWithFormat(0, kept, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!held) {
        out.pieces_.clear();
        return out;
    }
    for (int y = 0; y < h; ++y) {
        const Uint32* pixels = row(y);
        auto* to = const_cast<Uint32*>(rowOf(held, y));
        std::fill(to, to + kStripColumns, pixels[0]);
        for (const Piece& p : out.pieces_)
            if (p.srcX >= kStripColumns) std::memcpy(to + p.srcX, pixels + p.dstX, static_cast<size_t>(p.w) * 4);
    }
    out.w_ = w;
    out.h_ = h;
    return out;
}

}  // namespace eng
