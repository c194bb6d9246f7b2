#include "engine/render/AlphaRuns.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

enum class Cell { Clear, Solid, Mixed };

Cell classify(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    bool clear = true, solid = true;
    for (int y = y0; y < y1; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 a = row[x] >> 24;
            clear = clear && a == 0;
            solid = solid && a == 0xFF;
            if (!clear && !solid) return Cell::Mixed;
        }
    }
    return clear ? Cell::Clear : solid ? Cell::Solid : Cell::Mixed;
}

}  // namespace

AlphaRuns AlphaRuns::build(SDL_Surface* s) {
    AlphaRuns out;
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask != 0xFF000000u || long{s->w} * s->h < kMinPixels)
        return out;
    out.w_ = s->w;
    out.h_ = s->h;
    long unblended = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += kBandRows) {
        const int y1 = std::min(s->h, y + kBandRows);
        int runStart = 0;
        Cell runCell = Cell::Clear;
        auto close = [&](int x) {
            if (x > runStart && runCell != Cell::Clear)
                out.runs_.push_back({runStart, y, x - runStart, y1 - y, runCell == Cell::Solid});
            if (runCell != Cell::Mixed) unblended += long{x - runStart} * (y1 - y);
        };
        for (int x = 0; x < s->w; x += kCellColumns) {
            const Cell c = classify(s, x, y, std::min(s->w, x + kCellColumns), y1);
            if (x == 0) {
                runCell = c;
            } else if (c != runCell) {
                close(x);
                runStart = x;
                runCell = c;
            }
        }
        close(s->w);
    }
    SDL_UnlockSurface(s);
    if (static_cast<float>(unblended) < kMinUnblended * static_cast<float>(long{s->w} * s->h)) out.runs_.clear();
    return out;
}

}  // namespace eng
