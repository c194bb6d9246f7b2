/*
 * Keeps a map of stretched copies, keyed by picture, source rectangle and target size, and swaps
 * them in for scaled draws. fit is the main way in: it tries a copy of the whole picture first,
 * then a copy of the exact part, and falls back to the picture's own texture. An entry is made at
 * the first ask, often with no texture yet, and frame_ dates each ask so that later ones can tell
 * whether the size is lasting. endFrame moves frame_ on, drops stale entries and lets unused
 * originals go, so it must run once a frame, after the draws that use the copies. pixels_ and
 * runs_ must change together with the textures in copies_.
 */
#include "engine/render/ScaledTextures.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {
    SDL_RendererInfo info;
    enabled_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

ScaledTextures::~ScaledTextures() { clear(); }

void ScaledTextures::clear() {
    for (auto& [key, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    runs_.clear();
    pixels_ = 0;
}

// Entries that were asked for but have no texture yet are not counted.
std::size_t ScaledTextures::size() const {
    std::size_t n = 0;
    for (const auto& [key, copy] : copies_) n += copy.texture ? 1 : 0;
    return n;
}

// The pointer stays good while other copies come and go, since unordered_map does not move its
// elements, but not past the drop of this copy.
const AlphaRuns* ScaledTextures::runs(const SDL_Texture* copy) const {
    auto it = runs_.find(copy);
    return it == runs_.end() ? nullptr : &it->second;
}

SDL_Texture* ScaledTextures::get(TextureCache::Picture& picture, const SDL_Rect& src, int w, int h) {
    const bool whole = src.x == 0 && src.y == 0 && src.w == picture.width() && src.h == picture.height();
    return copyOf(picture, src, w, h, whole);
}

SDL_Texture* ScaledTextures::copyOf(TextureCache::Picture& picture, const SDL_Rect& src, int w, int h, bool drawnWhole) {
    if (!enabled_ || w <= 0 || h <= 0) return nullptr;
    // The entry is the memory of the ask: it stays with a null texture until a later call finds it
    // and makes the copy.
    auto [it, first] = copies_.try_emplace(Key{&picture, src.x, src.y, src.w, src.h, w, h});
    Copy& copy = it->second;
    const bool room = pixels_ + long{w} * h <= kMaxPixels;
    if (!copy.texture && room && drawnWhole && picture.packed() && !hasCopy(picture)) {
        // Still packed, so drawing it at all makes something of this size: its first copy is
        // made at once, from its rows (the background's original is never whole beside it).
        AlphaRuns runs;
        copy.texture = textures_.stretchPacked(picture, src, w, h, runs);
        if (copy.texture) {
            pixels_ += long{w} * h;
            copy.trialFrom = frame_;
            if (!runs.empty()) runs_[copy.texture] = std::move(runs);
        }
    } else if (!first && !copy.texture && copy.lastFrame == frame_ - 1 && room) {
        // Asked in frames 7 and 8, the size is made in 8, because lastFrame is 7. Asked in 7 and
        // 9, or twice within 7, it is not made.
        if (SDL_Texture* original = textures_.texture(picture)) copy.texture = stretch(original, src, w, h);
        if (copy.texture) pixels_ += long{w} * h;
    }
    // Set after the test above, which needs the frame of the previous ask.
    copy.lastFrame = frame_;
    return copy.texture;
}

// Keys sort by picture first, so the smallest possible key for this picture finds its first entry,
// and the walk ends at the next picture.
bool ScaledTextures::hasCopy(const TextureCache::Picture& picture) const {
    auto* p = const_cast<TextureCache::Picture*>(&picture);
    for (auto it = copies_.lower_bound(Key{p, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != copies_.end() && std::get<0>(it->first) == p; ++it)
        if (it->second.texture) return true;
    return false;
}

void ScaledTextures::sample(SDL_Texture* texture, bool texelOnPixel) {
    if (enabled_) return;
    DrawList::setScaleMode(renderer_, texture, texelOnPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* ScaledTextures::fit(TextureCache::Picture& picture, SDL_Rect& src, SDL_FRect& dst) {
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!enabled_) {
        SDL_Texture* texture = textures_.texture(picture);
        sample(texture, sx == 1.0f && sy == 1.0f && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) &&
                            dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h));
        return texture;
    }
    if (sx != 1.0f || sy != 1.0f) return textures_.texture(picture);  // a letterboxed window scales the rectangle again
    // The software renderer draws whole pixels: the size it stretches to is the truncated one.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w == src.w && h == src.h) return textures_.texture(picture);
    if (SDL_Texture* whole = partOfWhole(picture, src, w, h)) {
        // Cut to the whole size of the copy, so that it lands as a plain blit: a width of 108.6
        // becomes 108. The position stays as it was.
        dst.w = static_cast<float>(w);
        dst.h = static_cast<float>(h);
        return whole;
    }
    SDL_Texture* copy = get(picture, src, w, h);
    if (!copy) return textures_.texture(picture);
    src = {0, 0, w, h};
    dst.w = static_cast<float>(w);
    dst.h = static_cast<float>(h);
    return copy;
}

SDL_Texture* ScaledTextures::strip(TextureCache::Picture& picture, const SDL_Rect& src, const SDL_FRect& dst) {
    SDL_Texture* texture = picture.stripTexture();
    if (!texture) return nullptr;
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const bool whole = src.x == 0 && src.y == 0 && src.w == picture.width() && src.h == picture.height();
    if (!whole || sx != 1.0f || sy != 1.0f || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y) ||
        dst.w != static_cast<float>(src.w) || dst.h != static_cast<float>(src.h))
        return nullptr;
    sample(texture, true);
    return texture;
}

SDL_Texture* ScaledTextures::partOfWhole(TextureCache::Picture& picture, SDL_Rect& src, int w, int h) {
    const int pw = picture.width(), ph = picture.height();
    if (src.x == 0 && src.y == 0 && src.w == pw && src.h == ph) return nullptr;
    // Where the part's edges land on a copy of the whole stretched to cw x ch, rounded as the
    // painter rounds a part's size; the part is drawn from the copy only if that is its size.
    auto onCopy = [&](int cw, int ch, SDL_Rect& out) {
        // Both edges are rounded and the size is their difference, so pieces that share an edge in
        // the picture share it on the copy too. With a width of 100 stretched to 108, a part at 25
        // that is 50 wide runs from 27 to 81 and matches only if w is 54.
        auto at = [](int v, int to, int from) { return static_cast<int>(std::lround(static_cast<double>(v) * to / from)); };
        out = {at(src.x, cw, pw), at(src.y, ch, ph), 0, 0};
        out.w = at(src.x + src.w, cw, pw) - out.x;
        out.h = at(src.y + src.h, ch, ph) - out.y;
        return out.w == w && out.h == h;
    };
    auto find = [&]() -> SDL_Texture* {
        // Starts at the smallest size for the whole picture. Entries for other parts can follow
        // under the same picture, and the test in the loop skips them.
        for (auto it = copies_.lower_bound(Key{&picture, 0, 0, pw, ph, 0, 0});
             it != copies_.end() && std::get<0>(it->first) == &picture; ++it) {
            const auto& [p, x, y, sw, sh, cw, ch] = it->first;
            SDL_Rect on;
            if (x != 0 || y != 0 || sw != pw || sh != ph || !it->second.texture || !onCopy(cw, ch, on)) continue;
            it->second.lastFrame = frame_;  // drawn in parts, the copy is still in use
            src = on;
            return it->second.texture;
        }
        return nullptr;
    };
    if (SDL_Texture* t = find()) return t;
    // No copy of the whole yet (the picture scrolled from the start): the larger piece says
    // the scale, and the whole is asked for at it (made once asked two frames running).
    if (src.w * 2 < pw && src.h * 2 < ph) return nullptr;
    // A piece 800 wide out of 1000, drawn 864 wide, gives 1000 * 864 / 800 = 1080 for the whole.
    // An axis where the piece is under half the picture is taken as unscaled, since rounding in a
    // small piece would throw the estimate off; onCopy then checks the guess.
    const int cw = src.w * 2 >= pw ? static_cast<int>(std::lround(static_cast<double>(pw) * w / src.w)) : pw;
    const int ch = src.h * 2 >= ph ? static_cast<int>(std::lround(static_cast<double>(ph) * h / src.h)) : ph;
    SDL_Rect on;
    if (!onCopy(cw, ch, on)) return nullptr;
    // Only a guess at the scale: made once asked two frames running, as any size.
    copyOf(picture, SDL_Rect{0, 0, pw, ph}, cw, ch, false);
    // Still null on the first ask, so fit goes on to ask for the part by itself. Once the copy
    // exists, this search also moves src onto it.
    return find();
}

// Tells from the picture's use count whether its own texture was drawn since the last look. With
// the count first seen in frame 10 and unchanged after, quietFrames is 1 in frame 11 and 2 in
// frame 12, when a picture not made again before is let go. Any new use starts the wait over.
void ScaledTextures::watchOriginal(const Key& key, Copy& copy) {
    TextureCache::Picture& picture = *std::get<0>(key);
    const bool whole = std::get<1>(key) == 0 && std::get<2>(key) == 0 && std::get<3>(key) == picture.width() &&
                       std::get<4>(key) == picture.height();
    if (!whole || !picture.resident() || long{picture.width()} * picture.height() < kLetGoPixels) return;
    if (copy.usesSeen != picture.uses()) {
        copy.usesSeen = picture.uses();
        copy.quietFrames = 0;
    } else if (++copy.quietFrames >= (picture.madeAgain() ? kKeepFrames : kLetGoFrames)) {
        textures_.letGo(picture);
    }
}

void ScaledTextures::endFrame() {
    // drawn is the frame just finished, while frame_ is already the next one; the tests below use
    // both.
    const long drawn = frame_++;
    for (auto it = copies_.begin(); it != copies_.end();) {
        // A copy made at its first ask and not drawn again the next frame was a size passing by
        // (a popup growing): it goes at once.
        Copy& copy = it->second;
        // A copy made at its first ask in frame 7 passes the end of 7. At the end of 8 it is
        // dropped if its lastFrame is still 7; if 8 drew it, trialFrom goes to 0 and the ordinary
        // keeping time applies.
        const bool passedBy = copy.trialFrom > 0 && copy.lastFrame < drawn;
        if (copy.trialFrom > 0 && copy.trialFrom < drawn && copy.lastFrame == drawn) copy.trialFrom = 0;
        // A copy last drawn in frame 10 is kept at the end of frame 129 and dropped at the end of
        // frame 130.
        if (!passedBy && it->second.lastFrame >= frame_ - kKeepFrames) {
            if (it->second.texture && it->second.lastFrame == drawn) watchOriginal(it->first, it->second);
            ++it;
            continue;
        }
        if (SDL_Texture* t = it->second.texture) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            pixels_ -= long{w} * h;
            // The runs are keyed by address, and a new texture may get the address of a destroyed
            // one, so an entry left here could be taken for the new copy's.
            runs_.erase(t);
            SDL_DestroyTexture(t);
        }
        it = copies_.erase(it);
    }
}

// Draws the part into a new target texture and, for a large one with alpha, reads it back to find
// its runs. The caller owns the result and adds its pixels to the total. The source's modes and
// the renderer's target are put back on failure as well.
SDL_Texture* ScaledTextures::stretch(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    Uint32 format = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Every channel as it is (alpha included): the copy is blended, tinted and faded when drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
    if (ok && SDL_ISPIXELFORMAT_ALPHA(format) && long{w} * h >= AlphaRuns::kMinPixels) {
        // One buffer serves every band, so each read overwrites the one before. The reads come
        // before the old target is restored because SDL_RenderReadPixels reads the current target.
        std::vector<Uint32> band(static_cast<std::size_t>(w) * AlphaRuns::kBandRows);
        AlphaRuns runs = AlphaRuns::build(w, h, [&](int y, int rows, int& pitch) -> const std::uint8_t* {
            const SDL_Rect from{0, y, w, rows};
            pitch = w * 4;
            return SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_ARGB8888, band.data(), pitch) == 0
                       ? reinterpret_cast<const std::uint8_t*>(band.data())
                       : nullptr;
        });
        if (!runs.empty()) runs_[copy] = std::move(runs);
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // Colour and alpha mods are not carried over: they stay at SDL's default of 255, and the draw
    // sets its own.
    SDL_SetTextureScaleMode(copy, scale);
    SDL_SetTextureBlendMode(copy, blend);
    return copy;
}

}  // namespace eng
