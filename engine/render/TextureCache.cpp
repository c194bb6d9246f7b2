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
}

SDL_Texture* TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (name.empty() || name.find("..") != std::string::npos) {
        logLine("bad sprite name \"" + name + "\"");
    } else {
        std::string path = artDir_ + "/" + name + ".png";
        tex = IMG_LoadTexture(renderer_, path.c_str());
        if (!tex) logLine(path + ": cannot load sprite (" + IMG_GetError() + ")");
        else SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    textures_.emplace(name, tex);
    return tex;
}

void TextureCache::size(const std::string& name, int& w, int& h) {
    w = h = 0;
    if (SDL_Texture* t = get(name)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
}

}  // namespace eng
