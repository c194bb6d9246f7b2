#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelBox.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// A tiled sprite draws one piece per texture repeat; a runaway tiling value stops here.
constexpr int kMaxTilesPerAxis = 64;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clampf(v, 0.0f, 1.0f) * 255.0f)); }

// Splits [from, to) at whole numbers: each piece lies within one repeat of the texture.
template <class F>
void forEachRepeat(float from, float to, F&& f) {
    if (!(to > from)) return;
    float start = from;
    for (int i = 0; i < kMaxTilesPerAxis && start < to; ++i) {
        float cell = std::floor(start);
        float end = std::min(to, cell + 1.0f);
        if (end <= start) end = std::min(to, start + 1.0f);  // float edge: never stall
        f(start, end, cell);
        start = end;
    }
}

// Whether two corners of a quad share an x or a y: only then may SDL take its two triangles for
// a rectangle and draw them as a copy.
bool sharesALine(const SDL_Vertex (&v)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (v[i].position.x == v[j].position.x || v[i].position.y == v[j].position.y) return true;
    return false;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer),
      assetsDir_(assetsDir),
      textures_(renderer, assetsDir + "/art"),
      scaled_(renderer, textures_),
      ui_(renderer, textures_, scaled_, assetsDir + "/fonts"),
      frame_(renderer) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::paint(Runtime& runtime, const std::vector<Camera*>& cameras,
                       const std::vector<Renderer*>& renderers) {
    draws_ = &frame_.begin();
    ui_.setList(*draws_);
    clearColor_ = cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor;
    clearPending_ = true;
    float sx = 0.0f, sy = 0.0f;
    SDL_Rect viewport{};
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    unscaled_ = sx == 1.0f && sy == 1.0f;
    fillsOutput_ = unscaled_ && viewport.x == 0 && viewport.y == 0 && viewport.w == outputW_ && viewport.h == outputH_;
    for (Camera* cam : cameras)
        if (!cam->overUi) drawCamera(*cam, renderers);
    drawUi(runtime);
    for (Camera* cam : cameras)
        if (cam->overUi) drawCamera(*cam, renderers);
    clearIfPending();
    frame_.finish();
    // Only now may the textures the frame's list draws go.
    ui_.endFrame();
    scaled_.endFrame();
}

void SdlPainter::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, channel(clearColor_.r), channel(clearColor_.g), channel(clearColor_.b), 255);
    draws_->clear(renderer_);
}

bool SdlPainter::coversFrame(const SDL_FRect& dst) const {
    // The software renderer cuts a rectangle to whole pixels (x, y, w and h each truncated):
    // it must cover the frame both ways.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    return fillsOutput_ && dst.x <= 0.0f && dst.y <= 0.0f && dst.x + dst.w >= static_cast<float>(outputW_) &&
           dst.y + dst.h >= static_cast<float>(outputH_) && x + static_cast<int>(dst.w) >= outputW_ &&
           y + static_cast<int>(dst.h) >= outputH_;
}

void SdlPainter::drawCamera(const Camera& cam, const std::vector<Renderer*>& renderers) {
    Rect view = cam.viewRect();
    for (Renderer* r : renderers) {
        if (!r->bounds().overlaps(view)) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(r)) drawSprite(cam, *s);
        else if (auto* l = dynamic_cast<LineRenderer*>(r)) drawLine(cam, *l);
        else if (auto* k = dynamic_cast<SkeletonRenderer*>(r)) drawSkeleton(cam, *k);
        drawWorldText(cam, *r);
    }
}

void SdlPainter::drawSprite(const Camera& cam, const SpriteRenderer& s) {
    Vec2 tiling = s.tiling;
    Vec2 offset = s.material.mainTextureOffset;
    Vec2 c = s.localCenter();
    if (tiling.x == 1.0f && tiling.y == 1.0f && offset == Vec2{}) {
        drawQuad(cam, s.transform(), s.sprite, c, s.size, s.color, s.flipX, s.flipY);
        return;
    }
    if (tiling.x <= 0.0f || tiling.y <= 0.0f) return;
    // u and v run over [offset, offset + tiling); each whole-number cell is one texture repeat.
    Vec2 origin = c - s.size * 0.5f;  // local bottom-left
    forEachRepeat(offset.x, offset.x + tiling.x, [&](float u0, float u1, float cu) {
        forEachRepeat(offset.y, offset.y + tiling.y, [&](float v0, float v1, float cv) {
            float x0 = (u0 - offset.x) / tiling.x * s.size.x, x1 = (u1 - offset.x) / tiling.x * s.size.x;
            float y0 = (v0 - offset.y) / tiling.y * s.size.y, y1 = (v1 - offset.y) / tiling.y * s.size.y;
            Vec2 pc = origin + Vec2{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
            if (s.flipX) pc.x = 2.0f * c.x - pc.x;
            if (s.flipY) pc.y = 2.0f * c.y - pc.y;
            drawQuad(cam, s.transform(), s.sprite, pc, {x1 - x0, y1 - y0}, s.color, s.flipX, s.flipY,
                     {u0 - cu, v0 - cv}, {u1 - cu, v1 - cv});
        });
    });
}

void SdlPainter::drawQuad(const Camera& cam, const Transform& t, const std::string& sprite,
                          Vec2 localCenter, Vec2 localSize, Color color, bool flipX, bool flipY,
                          Vec2 uvMin, Vec2 uvMax) {
    Vec3 origin = t.position();
    Vec3 ax = t.transformPoint({1, 0, 0}) - origin;
    Vec3 ay = t.transformPoint({0, 1, 0}) - origin;
    // A mirrored transform (turned 180 degrees about y, or a negative scale) draws flipped.
    bool mirrored = ax.x * ay.y - ax.y * ay.x < 0.0f;
    if (mirrored) {
        ax = -ax;
        flipX = !flipX;
    }
    float ppu = cam.pixelsPerUnit();
    float w = ax.xy().length() * localSize.x * ppu;
    float h = ay.xy().length() * localSize.y * ppu;
    if (w < 0.01f || h < 0.01f) return;
    Vec2 center = cam.worldToScreen(t.transformPoint({localCenter.x, localCenter.y, 0}));
    double angle = -std::atan2(ax.y, ax.x) * kDegreesPerRadian;
    SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};

    // The picture first, not its texture: one drawn only through a stretched copy may have let
    // its own texture go (ScaledTextures), and a plain draw asks for the copy.
    TextureCache::Picture* picture = sprite.empty() ? nullptr : textures_.picture(sprite);
    if (!picture) {
        clearIfPending();
        // No picture: a plain box of the sprite's colour keeps the object visible while debugging.
        float c = std::cos(static_cast<float>(angle * kRadiansPerDegree)), s = std::sin(static_cast<float>(angle * kRadiansPerDegree));
        Vec2 hx{c * w * 0.5f, s * w * 0.5f}, hy{-s * h * 0.5f, c * h * 0.5f};
        Vec2 quad[4] = {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
        fillQuad(quad, color);
        return;
    }
    const int tw = picture->width(), th = picture->height();
    SDL_Rect src{static_cast<int>(std::lround(uvMin.x * tw)),
                 static_cast<int>(std::lround((1.0f - uvMax.y) * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(uvMax.x * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround((1.0f - uvMin.y) * th)) - src.y);
    const bool opaque = picture->opaque() && color.a >= 1.0f;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = angle == 0.0 && flip == SDL_FLIP_NONE;
    if (plain && color == Color{1, 1, 1, 1}) {
        if (SDL_Texture* strip = scaled_.strip(*picture, src, dst)) {
            drawStrip(strip, *picture->strip(), dst);
            return;
        }
    }
    SDL_Texture* tex = plain ? scaled_.fit(*picture, src, dst) : textures_.texture(*picture);
    if (!tex) return;
    if (plain && !opaque && unscaled_ && scaled_.enabled() && color == Color{1, 1, 1, 1}) {
        const AlphaRuns* runs = scaled_.runs(tex);
        if (!runs) runs = textures_.runs(tex);
        // A part of the picture too (the scrolling background's two pieces were blended whole:
        // 0.64 ms of a running frame's 2).
        if (runs && src.x >= 0 && src.y >= 0 && src.x + src.w <= runs->width() && src.y + src.h <= runs->height() &&
            static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h) {
            clearIfPending();
            drawRuns(tex, *runs, src, dst);
            return;
        }
    }
    if (!(plain && opaque && clearPending_ && coversFrame(dst))) clearIfPending();
    clearPending_ = false;
    SDL_SetTextureColorMod(tex, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(tex, channel(color.a));
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The software renderer's turned-or-flipped copy goes through scratch surfaces: keep the
    // common case on the plain copy.
    if (plain) {
        draws_->copy(renderer_, tex, &src, dst);
        return;
    }
    scaled_.filtered(tex);
    draws_->copyEx(renderer_, tex, &src, dst, angle, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::drawStrip(SDL_Texture* tex, const StripPicture& strip, const SDL_FRect& dst) {
    // Opaque, and covering what the whole picture would: the frame's clear is left out alike.
    if (!(clearPending_ && coversFrame(dst))) clearIfPending();
    clearPending_ = false;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    for (const StripPicture::Piece& p : strip.pieces()) {
        const SDL_Rect from{p.srcX, 0, p.w, strip.height()};
        draws_->copy(renderer_, tex, &from, SDL_FRect{dst.x + static_cast<float>(p.dstX), dst.y, static_cast<float>(p.w), dst.h});
    }
}

void SdlPainter::drawRuns(SDL_Texture* tex, const AlphaRuns& runs, const SDL_Rect& part, const SDL_FRect& dst) {
    // From the whole pixel the renderer would put the whole copy at (it truncates, so -0.5 is
    // 0), so the runs meet exactly.
    const int left = static_cast<int>(dst.x) - part.x, top = static_cast<int>(dst.y) - part.y;
    const PixelBox within{part.x, part.y, part.x + part.w, part.y + part.h};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // Solid runs first, then the blended ones: they never overlap, and the blitter is set up
    // once for each kind rather than at every change.
    for (const bool solid : {true, false}) {
        SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const AlphaRuns::Run& r : runs.runs()) {
            if (r.solid != solid) continue;
            const PixelBox run = PixelBox{r.x, r.y, r.x + r.w, r.y + r.h}.cut(within);
            const int x = left + run.x0, y = top + run.y0;
            if (run.empty() || x >= outputW_ || y >= outputH_ || x + run.x1 - run.x0 <= 0 || y + run.y1 - run.y0 <= 0)
                continue;
            const SDL_Rect src{run.x0, run.y0, run.x1 - run.x0, run.y1 - run.y0};
            const SDL_FRect to{static_cast<float>(x), static_cast<float>(y), static_cast<float>(src.w),
                               static_cast<float>(src.h)};
            draws_->copy(renderer_, tex, &src, to);
        }
    }
}

void SdlPainter::fillQuad(const Vec2 (&p)[4], Color color) {
    clearIfPending();
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    draws_->geometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlPainter::drawLine(const Camera& cam, const LineRenderer& l) {
    Vec2 a = cam.worldToScreen(l.worldPoint(0));
    Vec2 b = cam.worldToScreen(l.worldPoint(1));
    Vec2 d = (b - a).normalized();
    if (d == Vec2{}) return;
    float half = std::max(0.5f, l.width * cam.pixelsPerUnit() * 0.5f);
    Vec2 n{-d.y * half, d.x * half};
    Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    fillQuad(quad, l.color);
}

void SdlPainter::drawSkeleton(const Camera& cam, const SkeletonRenderer& r) {
    const Skeleton* skeleton = r.gameObject().getComponent<Skeleton>();
    if (!skeleton) return;
    clearIfPending();
    posed_.clear();
    skeleton->posedAttachments(posed_);
    // Each part is a textured quad through its world map: turned, scaled and mirrored at once.
    static constexpr Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const PosedAttachment& a : posed_) {
        SDL_Texture* tex = textures_.get(std::string(a.sprite));
        Color c{a.color.r * r.color.r, a.color.g * r.color.g, a.color.b * r.color.b, a.color.a * r.color.a};
        SDL_Color sc{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 world = a.world.apply({kCorners[i].x * a.size.x, kCorners[i].y * a.size.y});
            Vec2 p = cam.worldToScreen({world.x, world.y, 0});
            v[i] = SDL_Vertex{{p.x, p.y}, sc, kUv[i]};
        }
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        scaled_.filtered(tex);
        if (!sharesALine(v)) {
            // A turned part is two triangles to SDL either way; drawn one a call, a kept frame
            // compares each by the whole pixels it lands on, and need not redraw a part that
            // breathed by less than a pixel (the character was most of a standing frame's cost).
            draws_->triangles(renderer_, tex, v, 4, kIndices, 6);
        } else {
            // Upright, SDL draws the two as one stretched copy: keep them one mesh.
            draws_->geometry(renderer_, tex, v, 4, kIndices, 6);
        }
    }
}

void SdlPainter::drawWorldText(const Camera& cam, const Renderer& r) {
    const Text* text = r.gameObject().getComponent<Text>();
    if (!text || !text->isActiveAndEnabled() || text->text.empty()) return;
    // Texts of a canvas tree are the UI painter's.
    for (const Transform* t = &r.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return;
    const Rect b = r.bounds();
    const Vec2 topLeft = cam.worldToScreen({b.min.x, b.max.y, 0.0f});
    const Vec2 bottomRight = cam.worldToScreen({b.max.x, b.min.y, 0.0f});
    const Transform& t = r.transform();
    const float objectScale = (t.transformPoint({0, 1, 0}) - t.position()).xy().length();
    clearIfPending();
    ui_.drawText(*text, {topLeft, bottomRight}, objectScale * cam.pixelsPerUnit() / Camera::kPixelsPerUnit);
}

void SdlPainter::drawUi(Runtime& runtime) {
    clearIfPending();
    ui_.paint(runtime);
}

}  // namespace eng
