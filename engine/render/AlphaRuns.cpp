#include "engine/render/AlphaRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace eng {
namespace {

enum class Cell { Clear, Solid, Mixed };

Cell classify(const std::uint8_t* band, int pitch, int x0, int x1, int rows) {
    bool clear = true, solid = true;
    for (int y = 0; y < rows; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(band + static_cast<std::ptrdiff_t>(y) * pitch);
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
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask != 0xFF000000u) return {};
    SDL_LockSurface(s);
    AlphaRuns out = build(s->w, s->h, [s](int y, int, int& pitch) {
        pitch = s->pitch;
        return static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    });
    SDL_UnlockSurface(s);
    return out;
}

AlphaRuns AlphaRuns::build(int w, int h, const ReadBand& band) {
    AlphaRuns out;
    if (w <= 0 || h <= 0 || long{w} * h < kMinPixels) return out;
    out.w_ = w;
    out.h_ = h;
    long unblended = 0;
    for (int y = 0; y < h; y += kBandRows) {
        const int y1 = std::min(h, y + kBandRows);
        int pitch = 0;
        const std::uint8_t* rows = band(y, y1 - y, pitch);
        if (!rows) return AlphaRuns{};
        int runStart = 0;
        Cell runCell = Cell::Clear;
        auto close = [&](int x) {
            if (x > runStart && runCell != Cell::Clear)
                out.runs_.push_back({runStart, y, x - runStart, y1 - y, runCell == Cell::Solid});
            if (runCell != Cell::Mixed) unblended += long{x - runStart} * (y1 - y);
        };
        for (int x = 0; x < w; x += kCellColumns) {
            const Cell c = classify(rows, pitch, x, std::min(w, x + kCellColumns), y1 - y);
            if (x == 0) {
                runCell = c;
            } else if (c != runCell) {
                close(x);
                runStart = x;
                runCell = c;
            }
        }
        close(w);
    }
    if (static_cast<float>(unblended) < kMinUnblended * static_cast<float>(long{w} * h)) out.runs_.clear();
    return out;
}

}  // namespace eng
