#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool isOpaque(SDL_Surface* s) {
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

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
    for (auto& [name, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
    opaque_.clear();
    runs_.clear();
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

const AlphaRuns* TextureCache::runs(const SDL_Texture* texture) const {
    auto it = runs_.find(texture);
    return it == runs_.end() ? nullptr : &it->second;
}

SDL_Texture* TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (name.empty() || name.find("..") != std::string::npos) {
        logLine("bad sprite name \"" + name + "\"");
    } else {
        std::string path = artDir_ + "/" + name + ".png";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        const bool opaque = s && isOpaque(s);
        // An opaque picture in the screen's own format is a plain memory copy to the software
        // renderer's blitter, not a per-pixel conversion (the sky, a full screen, cost ~1 ms).
        if (opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN) {
            if (SDL_Surface* same = SDL_ConvertSurfaceFormat(s, opaqueFormat_, 0)) {
                SDL_FreeSurface(s);
                s = same;
            }
        }
        if (s) tex = SDL_CreateTextureFromSurface(renderer_, s);
        // Sprites are drawn scaled and rotated: filtered, their edges stay smooth.
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        if (!tex) {
            logLine(path + ": cannot load sprite (" + IMG_GetError() + ")");
        } else {
            opaque_[tex] = opaque;
            if (!opaque) {
                AlphaRuns runs = AlphaRuns::build(s);
                if (!runs.empty()) runs_[tex] = std::move(runs);
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        if (s) SDL_FreeSurface(s);
    }
    textures_.emplace(name, tex);
    return tex;
}

void TextureCache::size(const std::string& name, int& w, int& h) {
    w = h = 0;
    if (SDL_Texture* t = get(name)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
}

}  // namespace eng
