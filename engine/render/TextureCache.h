#pragma once
// Textures by sprite name, loaded once from the built art (assets/art/<name>.png) with SDL_image.
// A name that cannot be loaded is reported once and remembered as missing. Opaque pictures are
// kept in the window's pixel format when the renderer takes it, so drawing them is a plain copy.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/AlphaRuns.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string artDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture, or null when the picture is missing.
    SDL_Texture* get(const std::string& name);
    /// Width and height in pixels of a loaded texture (0, 0 when missing).
    void size(const std::string& name, int& w, int& h);
    /// Whether every pixel of the picture is fully opaque: drawn without blending, it costs the
    /// software renderer a plain copy (backgrounds, inner ground tiles).
    bool opaque(SDL_Texture* texture) const;
    /// Where a large picture with see-through parts is clear, solid or in between (else null).
    const AlphaRuns* runs(const SDL_Texture* texture) const;
    void clear();

private:
    SDL_Renderer* renderer_;
    std::string artDir_;
    std::uint32_t opaqueFormat_;  // what opaque pictures are kept in, or 0: as loaded (ARGB8888)
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<const SDL_Texture*, bool> opaque_;
    std::unordered_map<const SDL_Texture*, AlphaRuns> runs_;
};

}  // namespace eng
