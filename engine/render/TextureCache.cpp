#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/PictureBatch.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

/// The textures' pixel format (but for opaque ones, below), and the one the picture reader
/// (PngFile) leaves the art's pixels in.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

/// The window's pixel format when it is a 32-bit one without alpha that the renderer takes for
/// textures; unknown otherwise (a renderer drawing into memory, or an unusual screen).
Uint32 screenFormat(SDL_Renderer* renderer) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format) || SDL_ISPIXELFORMAT_FOURCC(format))
        return SDL_PIXELFORMAT_UNKNOWN;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return format;
    return SDL_PIXELFORMAT_UNKNOWN;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer), artDir_(std::move(artDir)), opaqueFormat_(screenFormat(renderer)) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [name, picture] : pictures_) {
        if (picture.texture_) SDL_DestroyTexture(picture.texture_);
        if (picture.stripTexture_) SDL_DestroyTexture(picture.stripTexture_);
    }
    pictures_.clear();
    opaque_.clear();
    runs_.clear();
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

bool TextureCache::goodName(const std::string& name) { return !name.empty() && name.find("..") == std::string::npos; }

const AlphaRuns* TextureCache::runs(const SDL_Texture* texture) const {
    auto it = runs_.find(texture);
    return it == runs_.end() ? nullptr : &it->second;
}

SDL_Texture* TextureCache::get(const std::string& name) {
    Picture* p = picture(name);
    return p ? texture(*p) : nullptr;
}

TextureCache::Picture* TextureCache::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        if (!goodName(name)) {
            logLine("bad sprite name \"" + name + "\"");
            pictures_.emplace(name, Picture{});
            return nullptr;
        }
        DecodedPicture decoded = DecodedPicture::read(pathOf(name));
        keep(name, decoded);
        it = pictures_.find(name);
    }
    return it->second.w_ > 0 ? &it->second : nullptr;
}

SDL_Texture* TextureCache::texture(Picture& picture) {
    if (!picture.texture_ && picture.w_ > 0) {
        // Let go while only a stretched copy was drawn, and wanted at its own size again (a
        // resized window, a turned draw, a scene shown again), or held as a strip and wanted
        // whole: from its file, whole.
        DecodedPicture decoded = DecodedPicture::read(pathOf(picture.name_), false);
        if (!make(picture, decoded)) {
            logLine(pathOf(picture.name_) + ": cannot load sprite again (" + decoded.error + ")");
            picture.w_ = picture.h_ = 0;  // missing from now on
            return nullptr;
        }
        picture.madeAgain_ = true;
        // Wanted whole once (a scaled window), it is held whole from then on, not twice.
        if (picture.stripTexture_) {
            opaque_.erase(picture.stripTexture_);
            SDL_DestroyTexture(picture.stripTexture_);
            picture.stripTexture_ = nullptr;
            picture.strip_ = StripPicture{};
        }
    }
    ++picture.uses_;
    return picture.texture_;
}

void TextureCache::letGo(Picture& picture) {
    if (!picture.texture_) return;
    opaque_.erase(picture.texture_);
    runs_.erase(picture.texture_);
    SDL_DestroyTexture(picture.texture_);
    picture.texture_ = nullptr;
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

bool TextureCache::keep(const std::string& name, DecodedPicture& decoded) {
    Picture picture;
    picture.name_ = name;
    const bool made = make(picture, decoded);
    if (!made) logLine(pathOf(name) + ": cannot load sprite (" + decoded.error + ")");
    pictures_.emplace(name, std::move(picture));
    return made;
}

bool TextureCache::make(Picture& picture, DecodedPicture& decoded) {
    AlphaRuns runs;
    const StripPicture strip = decoded.strip;
    SDL_Texture* tex = decoded.picture ? upload(decoded, runs) : nullptr;
    if (!tex) return false;
    if (!strip.empty()) {
        // Drawn a piece at a time, each at its own size: the texture itself stays unfiltered.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        opaque_[tex] = true;
        picture.strip_ = strip;
        picture.stripTexture_ = tex;
        picture.opaque_ = true;
        picture.w_ = strip.width();
        picture.h_ = strip.height();
        return true;
    }
    // Sprites are drawn scaled and rotated: filtered, their edges stay smooth.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    opaque_[tex] = decoded.opaque;
    if (!decoded.opaque && !runs.empty()) runs_[tex] = std::move(runs);
    picture.texture_ = tex;
    picture.opaque_ = decoded.opaque;
    SDL_QueryTexture(tex, nullptr, nullptr, &picture.w_, &picture.h_);
    return true;
}

SDL_Texture* TextureCache::upload(DecodedPicture& decoded, AlphaRuns& runs) {
    SDL_Surface* picture = decoded.picture;
    decoded.picture = nullptr;
    // The see-through parts of a picture are found while its pixels are still at hand.
    if (!decoded.opaque) runs = AlphaRuns::build(picture);
    // An opaque picture in the screen's own format is a plain memory copy to the software
    // renderer's blitter, not a per-pixel conversion (the sky, a full screen, cost ~1 ms).
    const Uint32 format = decoded.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN ? opaqueFormat_ : kFormat;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    SDL_LockSurface(picture);
    // XRGB8888 is ARGB8888's words with the alpha byte unused: opaque pixels go in as they are.
    if (tex && (format == kFormat || format == SDL_PIXELFORMAT_RGB888)) {
        SDL_UpdateTexture(tex, nullptr, picture->pixels, picture->pitch);
    } else if (tex) {
        std::vector<Uint32> pixels(static_cast<size_t>(picture->w) * static_cast<size_t>(picture->h));
        if (SDL_ConvertPixels(picture->w, picture->h, kFormat, picture->pixels, picture->pitch, format, pixels.data(),
                              picture->w * 4) == 0) {
            SDL_UpdateTexture(tex, nullptr, pixels.data(), picture->w * 4);
        } else {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    SDL_UnlockSurface(picture);
    if (!tex) decoded.error = SDL_GetError();
    SDL_FreeSurface(picture);
    return tex;
}

void TextureCache::size(const std::string& name, int& w, int& h) {
    const Picture* p = picture(name);
    w = p ? p->w_ : 0;
    h = p ? p->h_ : 0;
}

}  // namespace eng
