#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/PictureBatch.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

/// Every texture's pixel format, as the loader always made them: the one the window's surface
/// has, so the software renderer copies without converting.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
/// Rows converted at a time on the way into a texture.
constexpr int kStripRows = 64;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [name, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
    opaque_.clear();
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

bool TextureCache::goodName(const std::string& name) { return !name.empty() && name.find("..") == std::string::npos; }

SDL_Texture* TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    if (!goodName(name)) {
        logLine("bad sprite name \"" + name + "\"");
        textures_.emplace(name, nullptr);
        return nullptr;
    }
    DecodedPicture decoded = DecodedPicture::read(artDir_ + "/" + name + ".png");
    return keep(name, decoded);
}

std::vector<std::string> TextureCache::wanted(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (has(name) || std::find(out.begin(), out.end(), name) != out.end()) continue;
        if (goodName(name)) out.push_back(name);
        else get(name);  // reported once, remembered as missing
    }
    return out;
}

int TextureCache::adopt(PictureBatch& batch) {
    int made = 0;
    for (auto& [name, decoded] : batch.take()) {
        if (has(name) || !goodName(name)) {
            decoded.release();
            continue;
        }
        if (keep(name, decoded)) ++made;
    }
    return made;
}

SDL_Texture* TextureCache::keep(const std::string& name, DecodedPicture& decoded) {
    SDL_Texture* tex = decoded.picture ? upload(decoded) : nullptr;
    if (!tex) {
        logLine(artDir_ + "/" + name + ".png: cannot load sprite (" + decoded.error + ")");
    } else {
        // Sprites are drawn scaled and rotated: filtered, their edges stay smooth.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        opaque_[tex] = decoded.opaque;
    }
    textures_.emplace(name, tex);
    return tex;
}

SDL_Texture* TextureCache::upload(DecodedPicture& decoded) {
    SDL_Surface* picture = decoded.picture;
    decoded.picture = nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    if (tex && decoded.inTextureFormat) {
        SDL_UpdateTexture(tex, nullptr, picture->pixels, picture->pitch);
    } else if (tex) {
        // Any other format goes over a strip of rows at a time, converted into a small buffer:
        // a whole converted copy beside the decoded one and the texture is 3.7 MB more at the
        // peak for each 1280x720 picture.
        const int pitch = picture->w * 4;
        std::vector<Uint32> strip(static_cast<size_t>(picture->w) * kStripRows);
        bool opaque = true;
        SDL_LockSurface(picture);
        for (int y = 0; tex && y < picture->h; y += kStripRows) {
            const int rows = std::min(kStripRows, picture->h - y);
            const Uint8* from = static_cast<const Uint8*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch;
            if (SDL_ConvertPixels(picture->w, rows, picture->format->format, from, picture->pitch, kFormat,
                                  strip.data(), pitch) != 0) {
                SDL_DestroyTexture(tex);
                tex = nullptr;
                break;
            }
            for (size_t i = 0; opaque && i < static_cast<size_t>(picture->w) * rows; ++i)
                if ((strip[i] >> 24) != 0xFF) opaque = false;
            const SDL_Rect area{0, y, picture->w, rows};
            SDL_UpdateTexture(tex, &area, strip.data(), pitch);
        }
        SDL_UnlockSurface(picture);
        decoded.opaque = opaque;
    }
    if (!tex) decoded.error = SDL_GetError();
    SDL_FreeSurface(picture);
    return tex;
}

void TextureCache::size(const std::string& name, int& w, int& h) {
    w = h = 0;
    if (SDL_Texture* t = get(name)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
}

}  // namespace eng
