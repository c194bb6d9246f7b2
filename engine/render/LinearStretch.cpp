#include "engine/render/LinearStretch.h"

#include <SDL.h>

#include <array>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

/// Bits of fraction the filter weighs with, and the weight of a whole pixel.
constexpr int kFractionBits = 7;
constexpr std::uint64_t kWhole = 1u << kFractionBits;

/// The four 8-bit channels of a pixel, each in a 16-bit lane, so that all four are weighed by one
/// multiplication (a weighed channel is at most 255 x 128, which a lane holds).
std::uint64_t spread(std::uint32_t p) {
    return (p & 0xFFu) | (std::uint64_t{p & 0xFF00u} << 8) | (std::uint64_t{p & 0xFF0000u} << 16) |
           (std::uint64_t{p & 0xFF000000u} << 24);
}

/// The picture a probe is stretched from: every channel takes many values, clear and solid ones too.
constexpr int kProbeW = 11, kProbeH = 7;

std::uint32_t probePixel(int x, int y) {
    const auto v = static_cast<std::uint32_t>(x * 73 + y * 151 + x * y * 37);
    return (v * 2654435761u) ^ (v << 13);
}

/// Whether stretching the probe with `weighing` gives SDL's own pixels at each of a few sizes
/// (grown, shrunk, and grown one way while shrunk the other).
bool matchesSdl(LinearStretch::Weighing weighing) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kProbeW, kProbeH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return false;
    for (int y = 0; y < kProbeH; ++y)
        for (int x = 0; x < kProbeW; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(src->pixels) + y * src->pitch)[x] = probePixel(x, y);
    bool same = true;
    for (const auto [w, h] : std::array<std::array<int, 2>, 3>{{{29, 17}, {5, 4}, {19, 3}}}) {
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!dst || SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
            same = false;
        } else {
            LinearStretch stretch(kProbeW, kProbeH, w, h, weighing);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(w));
            for (int y = 0; y < h && same; ++y) {
                int top = 0, bottom = 0;
                stretch.sourceRows(y, top, bottom);
                const auto rowOf = [&](int r) {
                    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(src->pixels) + r * src->pitch);
                };
                stretch.row(y, rowOf(top), rowOf(bottom), out.data());
                const auto* want = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(dst->pixels) + y * dst->pitch);
                for (int x = 0; x < w; ++x) same = same && out[static_cast<std::size_t>(x)] == want[x];
            }
        }
        if (dst) SDL_FreeSurface(dst);
        if (!same) break;
    }
    SDL_FreeSurface(src);
    return same;
}

}  // namespace

LinearStretch::Weighing LinearStretch::sdlsWay() {
    static const Weighing found = [] {
        for (Weighing w : {Weighing::Whole, Weighing::Stepwise})
            if (matchesSdl(w)) return w;
        return Weighing::None;
    }();
    return found;
}

bool LinearStretch::fits(int srcW, int srcH, int dstW, int dstH) {
    for (int side : {srcW, srcH, dstW, dstH})
        if (side < 2 || side > kMaxSide) return false;
    return true;
}

LinearStretch::Axis::Axis(int from, int to) {
    step = static_cast<int>((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to));
    // The first pixel's centre, half a step in, rounded to the nearest 1/65536; less the half
    // pixel that takes a centre back to the pixel's own origin.
    start = static_cast<int>((std::int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0, at = start; i < to; ++i, at += step) {
        if (at < 0) ++before;
        else if ((at >> 16) > from - 2) ++after;
    }
}

LinearStretch::LinearStretch(int srcW, int srcH, int dstW, int dstH, Weighing weighing)
    : srcW_(srcW), srcH_(srcH), dstW_(dstW), dstH_(dstH), across_(srcW, dstW), down_(srcH, dstH), weighing_(weighing),
      weighed_(static_cast<std::size_t>(srcW)) {}

void LinearStretch::sourceRows(int y, int& top, int& bottom) const {
    if (y < down_.before || y > dstH_ - 1 - down_.after) {
        top = bottom = y < down_.before ? 0 : srcH_ - 1;
        return;
    }
    top = (down_.start + y * down_.step) >> 16;
    bottom = top + 1;
}

void LinearStretch::row(int y, const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out) {
    const bool edge = y < down_.before || y > dstH_ - 1 - down_.after;
    const auto below = static_cast<std::uint16_t>(edge ? 0 : ((down_.start + y * down_.step) >> (16 - kFractionBits)) & (kWhole - 1));
#if defined(__SSE2__)
    // The same sums, four channels at a time in vector lanes: 2.3 ms for the 1382x777
    // background where the word-at-a-time code below takes 6.3 ms (SDL's own stretch 2.4 ms);
    // it runs on the main thread, in the frame that first shows the picture.
    if (weighing_ == Weighing::Whole) {
        rowInLanes(below, top, bottom, out);
        return;
    }
#endif
    const std::uint64_t above = kWhole - below;
    const bool stepwise = weighing_ == Weighing::Stepwise;
    // Down first: each column of the two rows weighed once, for every pixel that reads it.
    for (int x = 0; x < srcW_; ++x) {
        std::uint64_t v = spread(top[x]) * above + spread(bottom[x]) * below;
        if (stepwise) v = (v >> kFractionBits) & 0x00FF00FF00FF00FFu;
        weighed_[static_cast<std::size_t>(x)] = v;
    }
    // Then across, between the two columns each pixel lies between; the edge pixels take the
    // outer columns whole.
    auto pixel = [&](int left, std::uint64_t right) -> std::uint32_t {
        const std::uint64_t l = weighed_[static_cast<std::size_t>(left)], r = weighed_[static_cast<std::size_t>(left) + 1];
        const std::uint64_t toLeft = kWhole - right;
        if (stepwise) {
            const std::uint64_t v = ((l * toLeft + r * right) >> kFractionBits) & 0x00FF00FF00FF00FFu;
            return static_cast<std::uint32_t>((v & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v >> 16) & 0xFF0000u) | ((v >> 24) & 0xFF000000u));
        }
        // Channels 0 and 2, and 1 and 3, in 32-bit lanes: a channel weighed both ways is at most
        // 255 x 128 x 128, past a 16-bit lane.
        constexpr std::uint64_t kEvenLanes = 0x0000FFFF0000FFFFu;
        const std::uint64_t even = (l & kEvenLanes) * toLeft + (r & kEvenLanes) * right;
        const std::uint64_t odd = ((l >> 16) & kEvenLanes) * toLeft + ((r >> 16) & kEvenLanes) * right;
        constexpr int kShift = 2 * kFractionBits;
        return static_cast<std::uint32_t>(((even >> kShift) & 0xFFu) | ((even >> (32 + kShift - 16)) & 0xFF0000u) |
                                          ((odd >> (kShift - 8)) & 0xFF00u) | ((odd >> (32 + kShift - 24)) & 0xFF000000u));
    };
    int x = 0;
    for (; x < across_.before; ++x) out[x] = pixel(0, 0);
    for (int at = across_.start + x * across_.step; x < dstW_ - across_.after; ++x, at += across_.step)
        out[x] = pixel(at >> 16, static_cast<std::uint64_t>((at >> (16 - kFractionBits)) & (kWhole - 1)));
    for (; x < dstW_; ++x) out[x] = pixel(srcW_ - 2, kWhole);
}

#if defined(__SSE2__)
void LinearStretch::rowInLanes(std::uint16_t below, const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out) {
    // Down: two pixels' four channels weighed in eight 16-bit lanes, kept whole.
    const __m128i zero = _mm_setzero_si128();
    const __m128i toTop = _mm_set1_epi16(static_cast<short>(kWhole - below)), toBottom = _mm_set1_epi16(static_cast<short>(below));
    auto* weighed = reinterpret_cast<std::uint16_t*>(weighed_.data());  // 4 lanes a column
    int x = 0;
    for (; x + 4 <= srcW_; x += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), toTop), _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), toBottom));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), toTop), _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), toBottom));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weighed + 4 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weighed + 4 * x + 8), hi);
    }
    for (; x < srcW_; ++x)
        weighed_[static_cast<std::size_t>(x)] = spread(top[x]) * (kWhole - below) + spread(bottom[x]) * below;
    // Across: a pixel's two columns side by side in one load, their channels paired and weighed
    // by one multiply-add each; two pixels are shifted, packed back to bytes and stored at once.
    auto sum = [&](int left, int right) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weighed + 4 * left));
        const __m128i paired = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const __m128i weights = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(right) << 16 | (kWhole - static_cast<std::uint32_t>(right))));
        return _mm_srli_epi32(_mm_madd_epi16(paired, weights), 2 * kFractionBits);
    };
    auto store = [&](std::uint32_t* to, __m128i first, __m128i second) {
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(first, second), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), packed);
    };
    auto one = [&](std::uint32_t* to, __m128i s) {
        *to = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(s, s), zero)));
    };
    x = 0;
    for (; x < across_.before; ++x) one(out + x, sum(0, 0));
    const int middleEnd = dstW_ - across_.after;
    constexpr int kMask = static_cast<int>(kWhole - 1);
    int at = across_.start + x * across_.step;
    for (; x + 2 <= middleEnd; x += 2, at += 2 * across_.step) {
        const int next = at + across_.step;
        store(out + x, sum(at >> 16, (at >> (16 - kFractionBits)) & kMask), sum(next >> 16, (next >> (16 - kFractionBits)) & kMask));
    }
    for (; x < middleEnd; ++x, at += across_.step) one(out + x, sum(at >> 16, (at >> (16 - kFractionBits)) & kMask));
    for (; x < dstW_; ++x) one(out + x, sum(srcW_ - 2, static_cast<int>(kWhole)));
}
#endif

}  // namespace eng
