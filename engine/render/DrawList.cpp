#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/core/Angles.h"

namespace eng {
namespace {

// Bounds far past any screen; a runaway coordinate is held here rather than overflow an int.
constexpr float kFarPixel = 1.0e6f;
constexpr int kEverything = 1 << 24;
// Pixels added on each side of a draw's bounds: the renderer truncates where it rounds, and
// its filters and triangle edges may reach a pixel past the exact rectangle.
constexpr int kSpare = 1;
// A turned copy goes through a rotated scratch picture whose edges may reach a little further.
constexpr int kTurnedSpare = 2;

int floorPixel(float v) { return v != v ? -kEverything : static_cast<int>(std::floor(std::clamp(v, -kFarPixel, kFarPixel))); }
int ceilPixel(float v) { return v != v ? kEverything : static_cast<int>(std::ceil(std::clamp(v, -kFarPixel, kFarPixel))); }

PixelBox boxOf(float x0, float y0, float x1, float y1, int spare) {
    return PixelBox{floorPixel(x0), floorPixel(y0), ceilPixel(x1), ceilPixel(y1)}.grown(spare);
}

// What a draw of the texture takes from it, kept so a later frame can be compared and so the
// replay can give the texture back its state.
struct TextureState {
    SDL_Texture* texture;
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_ScaleMode scale;
};

TextureState stateOf(SDL_Texture* t) {
    TextureState s{t, 255, 255, 255, 255, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest};
    SDL_GetTextureColorMod(t, &s.r, &s.g, &s.b);
    SDL_GetTextureAlphaMod(t, &s.a);
    SDL_GetTextureBlendMode(t, &s.blend);
    SDL_GetTextureScaleMode(t, &s.scale);
    return s;
}

void apply(SDL_Renderer* renderer, const TextureState& s) {
    SDL_SetTextureColorMod(s.texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(s.texture, s.a);
    SDL_SetTextureBlendMode(s.texture, s.blend);
    DrawList::setScaleMode(renderer, s.texture, s.scale);
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The renderer's own conversion of a coordinate to its whole pixel or texel: truncation.
int snapped(float v) { return v != v ? 0 : static_cast<int>(std::clamp(v, -kFarPixel, kFarPixel)); }

}  // namespace

std::uint64_t DrawList::serialOf(SDL_Texture* texture) {
    if (!texture) return 0;
    if (void* d = SDL_GetTextureUserData(texture)) return reinterpret_cast<std::uintptr_t>(d);
    pixelsChanged(texture);
    return reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
}

void DrawList::setScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode wanted) {
    SDL_ScaleMode now = wanted;
    if (!texture || SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) return;
    // A renderer may set a texture's filter at once, while draws queued earlier have not run.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

void DrawList::pixelsChanged(SDL_Texture* texture) {
    static std::atomic<std::uintptr_t> next{0};
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++next));
}

void DrawList::reset() {
    direct_ = nullptr;
    entries_.clear();
    vertices_.clear();
    snapped_.clear();
    indices_.clear();
}

void DrawList::reset(SDL_Renderer* renderer) {
    reset();
    direct_ = renderer;
    SDL_RendererInfo info;
    directSoftware_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

DrawList::Entry DrawList::textured(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) const {
    Entry e;
    e.texture = texture;
    e.serial = serialOf(texture);
    e.hasSrc = src != nullptr;
    if (src) e.src = *src;
    e.dst = dst;
    const TextureState s = stateOf(texture);
    e.color = {s.r, s.g, s.b, s.a};
    e.blend = s.blend;
    e.scale = s.scale;
    return e;
}

void DrawList::clear(SDL_Renderer* renderer) {
    if (direct_) {
        SDL_RenderClear(renderer);
        return;
    }
    Entry e;
    e.kind = Kind::Clear;
    SDL_GetRenderDrawColor(renderer, &e.color.r, &e.color.g, &e.color.b, &e.color.a);
    e.bounds = {-kEverything, -kEverything, kEverything, kEverything};
    entries_.push_back(e);
}

void DrawList::copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
    if (direct_) {
        SDL_RenderCopyF(renderer, texture, src, &dst);
        return;
    }
    if (!texture) return;
    Entry e = textured(texture, src, dst);
    e.kind = Kind::Copy;
    e.bounds = boxOf(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, kSpare);
    int w = src ? src->w : 0, h = src ? src->h : 0;
    if (!src) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The renderer copies whole pixels (it truncates): the same size is a plain blit, which a
    // clip cuts exactly; any other size is stretched, and a clipped stretch may sample others.
    e.whole = sx != 1.0f || sy != 1.0f || static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h;
    entries_.push_back(e);
}

void DrawList::copyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                      double angle, SDL_RendererFlip flip) {
    if (direct_) {
        SDL_RenderCopyExF(renderer, texture, src, &dst, angle, nullptr, flip);
        return;
    }
    if (!texture) return;
    Entry e = textured(texture, src, dst);
    e.kind = Kind::CopyEx;
    e.angle = angle;
    e.flip = flip;
    // Turned about its centre: the bounds of the turned rectangle.
    const double rad = angle * kRadiansPerDegree;
    const float c = static_cast<float>(std::fabs(std::cos(rad))), s = static_cast<float>(std::fabs(std::sin(rad)));
    const float hw = (dst.w * c + dst.h * s) * 0.5f, hh = (dst.w * s + dst.h * c) * 0.5f;
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    e.bounds = boxOf(cx - hw, cy - hh, cx + hw, cy + hh, kTurnedSpare);
    e.whole = true;
    entries_.push_back(e);
}

void DrawList::geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (direct_) {
        SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    if (vertexCount <= 0 || indexCount <= 0) return;
    Entry e;
    if (texture) e = textured(texture, nullptr, SDL_FRect{});
    e.kind = Kind::Geometry;
    SDL_GetRenderDrawBlendMode(renderer, &e.drawBlend);
    e.firstVertex = static_cast<int>(vertices_.size());
    e.vertexCount = vertexCount;
    e.firstIndex = static_cast<int>(indices_.size());
    e.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    e.whole = indexCount != 3;
    if (e.whole) {
        float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
        for (int i = 1; i < vertexCount; ++i) {
            x0 = std::min(x0, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y);
            x1 = std::max(x1, vertices[i].position.x);
            y1 = std::max(y1, vertices[i].position.y);
        }
        e.bounds = boxOf(x0, y0, x1, y1, kSpare);
        snapped_.resize(vertices_.size());
    } else {
        // One triangle: its pixels follow from the snapped vertices alone, bounds included.
        int w = 0, h = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        int x0 = kEverything, y0 = kEverything, x1 = -kEverything, y1 = -kEverything;
        for (int i = 0; i < vertexCount; ++i) {
            const SDL_Vertex& v = vertices[i];
            const SnappedVertex s{snapped(v.position.x), snapped(v.position.y),
                                  texture ? snapped(v.tex_coord.x * static_cast<float>(w)) : 0,
                                  texture ? snapped(v.tex_coord.y * static_cast<float>(h)) : 0, v.color};
            snapped_.push_back(s);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x + 1);
            y1 = std::max(y1, s.y + 1);
        }
        e.bounds = PixelBox{x0, y0, x1, y1}.grown(kSpare);
    }
    entries_.push_back(e);
}

void DrawList::triangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    if (direct_ && !directSoftware_) {
        // A GL renderer lands the same pixels either way and sets up every draw anew.
        geometry(renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    static constexpr int kTriangle[3] = {0, 1, 2};
    auto valid = [&](int i) { return i >= 0 && i < vertexCount; };
    for (int t = 0; t + 3 <= indexCount; t += 3) {
        if (!valid(indices[t]) || !valid(indices[t + 1]) || !valid(indices[t + 2])) continue;
        const SDL_Vertex triangle[3] = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        geometry(renderer, texture, triangle, 3, kTriangle, 3);
    }
}

void DrawList::fill(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (direct_) {
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    Entry e;
    e.kind = Kind::Fill;
    e.dst = rect;
    SDL_GetRenderDrawColor(renderer, &e.color.r, &e.color.g, &e.color.b, &e.color.a);
    SDL_GetRenderDrawBlendMode(renderer, &e.drawBlend);
    e.bounds = boxOf(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, kSpare);
    entries_.push_back(e);
}

bool DrawList::same(std::size_t i, const DrawList& other, std::size_t j) const {
    const Entry& a = entries_[i];
    const Entry& b = other.entries_[j];
    if (a.kind != b.kind || a.serial != b.serial || a.hasSrc != b.hasSrc || !sameRect(a.dst, b.dst) ||
        a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a ||
        a.blend != b.blend || a.drawBlend != b.drawBlend || a.scale != b.scale || a.angle != b.angle ||
        a.flip != b.flip || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || !(a.bounds == b.bounds))
        return false;
    if (a.hasSrc && (a.src.x != b.src.x || a.src.y != b.src.y || a.src.w != b.src.w || a.src.h != b.src.h))
        return false;
    if (a.kind != Kind::Geometry) return true;
    if (a.whole != b.whole ||
        std::memcmp(&indices_[a.firstIndex], &other.indices_[b.firstIndex],
                    sizeof(int) * static_cast<std::size_t>(a.indexCount)) != 0)
        return false;
    if (!a.whole)
        return std::equal(snapped_.begin() + a.firstVertex, snapped_.begin() + a.firstVertex + a.vertexCount,
                          other.snapped_.begin() + b.firstVertex);
    return std::memcmp(&vertices_[a.firstVertex], &other.vertices_[b.firstVertex],
                       sizeof(SDL_Vertex) * static_cast<std::size_t>(a.vertexCount)) == 0;
}

void DrawList::replay(SDL_Renderer* renderer, const PixelBox* clip) const {
    // The renderer's and the textures' state as the recording left it: the next frame's
    // recording reads that state, so the replay must give it back.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    std::vector<TextureState> states;
    std::unordered_set<SDL_Texture*> seen;
    for (const Entry& e : entries_)
        if (e.texture && seen.insert(e.texture).second) states.push_back(stateOf(e.texture));

    if (clip) {
        const SDL_Rect rect{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    for (const Entry& e : entries_)
        if (!clip || e.bounds.overlaps(*clip)) issue(renderer, e, clip);
    if (clip) SDL_RenderSetClipRect(renderer, nullptr);

    for (const TextureState& s : states) apply(renderer, s);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
}

void DrawList::issue(SDL_Renderer* renderer, const Entry& e, const PixelBox* clip) const {
    if (e.texture) apply(renderer, {e.texture, e.color.r, e.color.g, e.color.b, e.color.a, e.blend, e.scale});
    switch (e.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer, e.color.r, e.color.g, e.color.b, e.color.a);
            if (!clip) {
                SDL_RenderClear(renderer);
                break;
            }
            {
                // The renderer's clear ignores the clip: within a region it is a fill of the
                // same colour, unblended (the same pixels), a little larger than the clip.
                const PixelBox f = clip->grown(2);
                const SDL_FRect rect{static_cast<float>(f.x0), static_cast<float>(f.y0),
                                     static_cast<float>(f.x1 - f.x0), static_cast<float>(f.y1 - f.y0)};
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer, &rect);
            }
            break;
        case Kind::Copy: SDL_RenderCopyF(renderer, e.texture, e.hasSrc ? &e.src : nullptr, &e.dst); break;
        case Kind::CopyEx:
            SDL_RenderCopyExF(renderer, e.texture, e.hasSrc ? &e.src : nullptr, &e.dst, e.angle, nullptr, e.flip);
            break;
        case Kind::Geometry:
            SDL_SetRenderDrawBlendMode(renderer, e.drawBlend);
            SDL_RenderGeometry(renderer, e.texture, &vertices_[e.firstVertex], e.vertexCount, &indices_[e.firstIndex],
                               e.indexCount);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawColor(renderer, e.color.r, e.color.g, e.color.b, e.color.a);
            SDL_SetRenderDrawBlendMode(renderer, e.drawBlend);
            SDL_RenderFillRectF(renderer, &e.dst);
            break;
    }
}

}  // namespace eng
