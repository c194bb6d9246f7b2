#pragma once
// Textures by sprite name, loaded once from the built art (assets/art/<name>.png) with SDL_image.
// A name that cannot be loaded is reported once and remembered as missing. Opaque pictures are
// kept in the window's pixel format when the renderer takes it, so drawing them is a plain copy.
//
// get() loads a missing texture there and then. A scene's pictures can also come decoded ahead,
// side by side on worker threads (a PictureBatch, handed over with adopt()); only the textures
// are made here, on the renderer's thread. Either way the textures are the same.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AlphaRuns.h"
#include "engine/render/DecodedPicture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class PictureBatch;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string artDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture, or null when the picture is missing.
    SDL_Texture* get(const std::string& name);
    /// Whether the name was loaded (or found missing) already.
    bool has(const std::string& name) const { return textures_.count(name) != 0; }
    /// The names of `names` that are neither loaded nor bad, each once (what a batch should
    /// decode). Bad names are reported as get() reports them.
    std::vector<std::string> wanted(const std::vector<std::string>& names);
    /// Makes the textures of a batch's pictures that are not loaded yet (a missing one is
    /// reported as get() reports it); returns how many it made.
    int adopt(PictureBatch& batch);
    /// Width and height in pixels of a loaded texture (0, 0 when missing).
    void size(const std::string& name, int& w, int& h);
    /// Whether every pixel of the picture is fully opaque: drawn without blending, it costs the
    /// software renderer a plain copy (backgrounds, inner ground tiles).
    bool opaque(SDL_Texture* texture) const;
    const std::string& artDir() const { return artDir_; }
    /// Where a large picture with see-through parts is clear, solid or in between (else null).
    const AlphaRuns* runs(const SDL_Texture* texture) const;
    void clear();

    /// Whether a sprite name could name a picture of the art folder.
    static bool goodName(const std::string& name);

private:
    /// Makes the texture of a decoded picture (and frees the picture); null when it cannot.
    /// `runs` gets the see-through map of a picture that is not opaque.
    SDL_Texture* upload(DecodedPicture& decoded, AlphaRuns& runs);
    /// Records a load's outcome under the name, reporting a failure once.
    SDL_Texture* keep(const std::string& name, DecodedPicture& decoded);

    SDL_Renderer* renderer_;
    std::string artDir_;
    std::uint32_t opaqueFormat_;  // what opaque pictures are kept in, or 0: as loaded (ARGB8888)
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<const SDL_Texture*, bool> opaque_;
    std::unordered_map<const SDL_Texture*, AlphaRuns> runs_;
};

}  // namespace eng
