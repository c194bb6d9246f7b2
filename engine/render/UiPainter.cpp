#include "engine/render/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

constexpr const char* kFallbackFont = "DejaVuSans-Bold";
constexpr int kMaxFontSize = 512;
constexpr float kPi = 3.14159265f;
constexpr float kLightText = 1.8f;     // sum of r, g, b above which a text counts as light
constexpr Uint8 kShadowGrey = 40;
constexpr float kShadowAlpha = 0.6f;
constexpr float kShadowOffset = 0.08f;  // of the font size
constexpr int kMaxOutline = 16;         // canvas pixels; wider rings only smear the glyphs

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clampf(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, TextureCache& textures, ScaledTextures& scaled, std::string fontDir)
    : renderer_(renderer), textures_(textures), scaled_(scaled), fontDir_(std::move(fontDir)) {}

UiPainter::~UiPainter() {
    endFrame();
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [name, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void UiPainter::endFrame() {
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
}

void UiPainter::paint(Runtime& runtime) {
    for (Canvas* canvas : Canvas::inDrawOrder(runtime)) {
        for (const LayoutEntry& e : canvas->layout()) {
            GameObject* o = e.object;
            float shade = 1.0f;
            if (auto* b = o->getComponent<Button>(); b && b->held()) shade = kHeldShade;
            if (auto* img = o->getComponent<Image>(); img && img->isActiveAndEnabled()) drawImage(*img, e.area, shade);
            if (auto* txt = o->getComponent<Text>(); txt && txt->isActiveAndEnabled()) drawText(*txt, e.area);
        }
    }
}

void UiPainter::drawImage(const Image& image, const CanvasRect& area, float shade) {
    float fill = image.drawnFill();
    if (fill <= 0.0f) return;
    // The picture first, not its texture: a plain draw may be given its stretched copy alone.
    TextureCache::Picture* picture = image.sprite.empty() ? nullptr : textures_.picture(image.sprite);
    Vec2 size = area.size();
    SDL_FRect dst{area.min.x, area.min.y, size.x, size.y};
    const int tw = picture ? picture->width() : 1, th = picture ? picture->height() : 1;
    if (picture && image.preserveAspect && tw > 0 && th > 0) {
        float scale = std::min(size.x / tw, size.y / th);
        dst = {area.min.x + (size.x - tw * scale) * 0.5f, area.min.y + (size.y - th * scale) * 0.5f,
               tw * scale, th * scale};
    }
    SDL_Color c{channel(image.color.r * shade), channel(image.color.g * shade), channel(image.color.b * shade),
                channel(image.color.a)};
    if (image.fillMethod == FillMethod::Radial && fill < 1.0f) {
        // A fan from the centre, clockwise from the top, sampling the texture where it covers:
        // through the middle of the top edge, each corner the sweep passes and the point where
        // it ends on the square's edge. Every triangle but the last stays the same from one step
        // to the next, and each is drawn alone, so a kept frame draws again only the last one
        // (points spread evenly over the sweep moved every triangle: the two rings were 18,000
        // of the 25,000 pixels a standing level frame drew).
        const Vec2 centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
        auto point = [&](float u, float w) { return SDL_Vertex{{dst.x + u * dst.w, dst.y + w * dst.h}, c, {u, w}}; };
        // The corners clockwise from the top right, at one, three, five and seven eighths of the turn.
        static constexpr float kCornerU[4] = {1, 1, 0, 0}, kCornerW[4] = {0, 1, 1, 0};
        SDL_Vertex v[7] = {{{centre.x, centre.y}, c, {0.5f, 0.5f}}};
        int count = 1;
        v[count++] = point(0.5f, 0.0f);
        for (int k = 0; k < 4 && (2.0f * static_cast<float>(k) + 1.0f) / 8.0f < fill; ++k)
            v[count++] = point(kCornerU[k], kCornerW[k]);
        const float a = 2.0f * kPi * fill;
        const float dx = std::sin(a), dy = -std::cos(a);
        const float out = 0.5f / std::max(std::fabs(dx), std::fabs(dy));  // out to the square's edge
        v[count++] = point(0.5f + dx * out, 0.5f + dy * out);
        int indices[15];
        for (int i = 0; i + 2 < count; ++i) {
            indices[i * 3] = 0;
            indices[i * 3 + 1] = i + 1;
            indices[i * 3 + 2] = i + 2;
        }
        SDL_Texture* tex = picture ? textures_.texture(*picture) : nullptr;
        scaled_.filtered(tex);
        draws_->triangles(renderer_, tex, v, count, indices, (count - 2) * 3);
        return;
    }
    SDL_Rect src{0, 0, tw, th};
    if (fill < 1.0f) {
        if (image.fillMethod == FillMethod::Horizontal) {
            dst.w *= fill;
            src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
        } else {
            float cut = dst.h * (1.0f - fill);
            dst.y += cut;
            dst.h -= cut;
            int srcCut = static_cast<int>(std::lround(th * (1.0f - fill)));
            src.y = srcCut;
            src.h = std::max(1, th - srcCut);
        }
    }
    if (!picture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        draws_->fill(renderer_, dst);
        return;
    }
    SDL_Texture* tex = scaled_.fit(*picture, src, dst);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    draws_->copy(renderer_, tex, &src, dst);
}

TTF_Font* UiPainter::font(const std::string& name, int size, int outline) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        namespace fs = std::filesystem;
        OpenFont opened;
        for (const std::string& file : {name + ".ttf", name + "-Bold.ttf", std::string(kFallbackFont) + ".ttf"}) {
            std::string path = fontDir_ + "/" + file;
            std::error_code ec;
            if (name.find("..") != std::string::npos || !fs::exists(path, ec)) continue;
            opened.font = TTF_OpenFont(path.c_str(), size);
            if (opened.font) {
                opened.size = size;
                break;
            }
        }
        if (!opened.font) logLine("no font \"" + name + "\" in " + fontDir_);
        it = fonts_.emplace(name, opened).first;
    }
    OpenFont& f = it->second;
    if (!f.font) return nullptr;
    // Size and outline are states of the opened font (each change empties its glyph cache).
    if (f.size != size && TTF_SetFontSize(f.font, size) == 0) f.size = size;
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.size == size ? f.font : nullptr;
}

const UiPainter::CachedText* UiPainter::textTexture(const Text& text, int size, SDL_Color c, float wrapWidth,
                                                    int outline) {
    // Lines of a wrapped text line up by the text's own alignment: left, centred or right.
    const float across = alignmentFractions(text.alignment).x;
    const int lineAlign = across < 0.25f ? TTF_WRAPPED_ALIGN_LEFT
                          : across > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_CENTER;
    const bool wrapped = text.text.find('\n') != std::string::npos;
    const Uint32 wrap = static_cast<Uint32>(std::max(0.0f, wrapWidth));
    // Everything the picture depends on: an outline ring is the glyphs grown by its width, and a
    // wrapped text's lines break at its width.
    std::string key = text.font + "|" + std::to_string(size) + "|" + std::to_string(c.r) + "," +
                      std::to_string(c.g) + "," + std::to_string(c.b) + "|" + std::to_string(lineAlign) + "|" +
                      std::to_string(outline) + "|" + (wrapped ? std::to_string(wrap) : std::string()) + "|" +
                      text.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return &it->second;
    }
    TTF_Font* f = font(text.font, size, outline);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, lineAlign);
    SDL_Surface* s = wrapped
                         ? TTF_RenderUTF8_Blended_Wrapped(f, text.text.c_str(), c, wrap)
                         : TTF_RenderUTF8_Blended(f, text.text.c_str(), c);
    if (!s) return nullptr;
    CachedText t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (texts_.size() >= kMaxCachedTexts) {
        if (auto old = texts_.find(ages_.back()); old != texts_.end()) {
            if (old->second.texture) retired_.push_back(old->second.texture);
            texts_.erase(old);
        }
        ages_.pop_back();
    }
    ages_.push_front(key);
    t.age = ages_.begin();
    return &texts_.emplace(key, t).first->second;
}

void UiPainter::drawText(const Text& text, const CanvasRect& area, float scale) {
    if (text.text.empty() || text.fontSize <= 0 || !(scale > 0.0f)) return;
    int size = std::min(text.fontSize, kMaxFontSize);
    SDL_Color c{channel(text.color.r), channel(text.color.g), channel(text.color.b), 255};
    const int outline = std::clamp(text.outline, 0, kMaxOutline);
    // Light text without an outline gets a dark drop shadow so it reads over clouds and sky alike.
    bool light = text.color.r + text.color.g + text.color.b > kLightText;
    const CachedText* shadow = light && outline == 0
                                   ? textTexture(text, size, SDL_Color{kShadowGrey, kShadowGrey, kShadowGrey, 255},
                                                 area.size().x)
                                   : nullptr;
    const CachedText* ring =
        outline > 0 ? textTexture(text, size,
                                  SDL_Color{channel(text.outlineColor.r), channel(text.outlineColor.g),
                                            channel(text.outlineColor.b), 255},
                                  area.size().x, outline)
                    : nullptr;
    const CachedText* t = textTexture(text, size, c, area.size().x);
    if (!t || !t->texture) return;
    Vec2 frac = alignmentFractions(text.alignment);
    Vec2 box = area.size();
    // The glyphs are rendered once at the font size and scaled here, so a popup growing in
    // its animation does not render its text anew every frame.
    const float w = static_cast<float>(t->w) * scale, h = static_cast<float>(t->h) * scale;
    SDL_FRect dst{area.min.x + (box.x - w) * frac.x, area.min.y + (box.y - h) * frac.y, w, h};
    if (shadow && shadow->texture) {
        float off = std::max(1.0f, size * kShadowOffset * scale);
        SDL_FRect sdst{dst.x + off, dst.y + off, dst.w, dst.h};
        SDL_SetTextureAlphaMod(shadow->texture, channel(text.color.a * kShadowAlpha));
        draws_->copy(renderer_, shadow->texture, nullptr, sdst);
    }
    if (ring && ring->texture) {
        // The ring's picture is the glyphs' grown by the outline on every side.
        const float grow = static_cast<float>(outline) * scale;
        SDL_FRect rdst{dst.x - grow, dst.y - grow, static_cast<float>(ring->w) * scale,
                       static_cast<float>(ring->h) * scale};
        SDL_SetTextureAlphaMod(ring->texture, channel(text.color.a * text.outlineColor.a));
        draws_->copy(renderer_, ring->texture, nullptr, rdst);
    }
    SDL_SetTextureAlphaMod(t->texture, channel(text.color.a));
    draws_->copy(renderer_, t->texture, nullptr, dst);
}

}  // namespace eng
