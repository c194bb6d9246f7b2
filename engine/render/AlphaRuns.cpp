#include "engine/render/AlphaRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <utility>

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
    Builder built(w, h);
    if (w <= 0 || h <= 0 || long{w} * h < kMinPixels) return {};
    for (int y = 0; y < h; y += kBandRows) {
        const int rows = std::min(h, y + kBandRows) - y;
        int pitch = 0;
        const std::uint8_t* pixels = band(y, rows, pitch);
        if (!pixels) return AlphaRuns{};
        built.band(pixels, pitch, rows);
    }
    return built.finish();
}

AlphaRuns::Builder::Builder(int w, int h) : w_(w), h_(h) {}

void AlphaRuns::Builder::band(const std::uint8_t* pixels, int pitch, int rows) {
    const int w = w_, y = next_, y1 = std::min(h_, y + kBandRows);
    next_ = y1;
    if (wrong_ || rows != y1 - y || long{w} * h_ < kMinPixels) {
        wrong_ = true;
        return;
    }
    int runStart = 0;
    Cell runCell = Cell::Clear;
    auto close = [&](int x) {
        if (x > runStart && runCell != Cell::Clear) runs_.push_back({runStart, y, x - runStart, rows, runCell == Cell::Solid});
        if (runCell != Cell::Mixed) unblended_ += long{x - runStart} * rows;
    };
    for (int x = 0; x < w; x += kCellColumns) {
        const Cell c = classify(pixels, pitch, x, std::min(w, x + kCellColumns), rows);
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

AlphaRuns AlphaRuns::Builder::finish() {
    const long pixels = long{w_} * h_;
    if (wrong_ || w_ <= 0 || h_ <= 0 || next_ != h_ || pixels < kMinPixels ||
        static_cast<float>(unblended_) < kMinUnblended * static_cast<float>(pixels))
        return {};
    AlphaRuns out;
    out.runs_ = std::move(runs_);
    out.w_ = w_;
    out.h_ = h_;
    return out;
}

}  // namespace eng
