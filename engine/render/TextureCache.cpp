#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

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
        if (s) tex = SDL_CreateTextureFromSurface(renderer_, s);
        // Sprites are drawn scaled and rotated: filtered, their edges stay smooth.
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        if (!tex) {
            logLine(path + ": cannot load sprite (" + IMG_GetError() + ")");
        } else {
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
            opaque_[tex] = opaque;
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
