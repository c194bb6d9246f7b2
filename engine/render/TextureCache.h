#pragma once
// Textures by sprite name, loaded once from the built art (assets/art/<name>.png, read by PngFile).
// A name that cannot be loaded is reported once and remembered as missing. Opaque pictures are
// kept in the window's pixel format when the renderer takes it, so drawing them is a plain copy.
//
// A picture drawn only through a copy stretched to its drawn size (ScaledTextures, the software
// renderer) may let its own texture go: the cache keeps what it knows of it (its size, whether it
// is opaque) and makes the texture again from its file when it is asked for at its own size.
// Callers that draw a picture at a size of its own ask for it as a `Picture` first.
//
// An opaque picture whose rows are each one colour but in a few columns (a sky) is held as its
// strip and those columns (StripPicture), and has no texture of its own until something wants
// it other than at its own size on whole pixels; then it is made from its file and held whole.
//
// Any other large picture comes packed (PackedPicture) and has no texture until it is first
// drawn: then either its texture is unpacked, or (ScaledTextures, the software renderer) a copy
// stretched to the size it is drawn at is made straight from the packed rows, so that the level
// background is never held whole beside its stretched copy. Once drawn only through that copy
// for a few frames, the packed rows go as a let-go texture does.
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
struct SDL_Rect;

namespace eng {

class PictureBatch;

class TextureCache {
public:
    /// What the cache knows of a loaded picture, at an address that stays while the cache keeps it
    /// (copies stretched from it are filed under it).
    class Picture {
    public:
        const std::string& name() const { return name_; }
        int width() const { return w_; }
        int height() const { return h_; }
        /// Every pixel fully opaque.
        bool opaque() const { return opaque_; }
        /// Whether its own texture, or its packed rows, are there now (not let go).
        bool resident() const { return texture_ != nullptr || packed_.complete(); }
        /// Held as packed rows, with no texture of its own yet.
        bool packed() const { return !texture_ && packed_.complete(); }
        /// How often its own texture was given out (texture()): unchanged while nobody draws it.
        long uses() const { return uses_; }
        /// Made again from its file after it was let go, at least once.
        bool madeAgain() const { return madeAgain_; }
        /// Its strip and columns, when it is held that way (else null), and their texture.
        const StripPicture* strip() const { return strip_.empty() ? nullptr : &strip_; }
        SDL_Texture* stripTexture() const { return stripTexture_; }

    private:
        friend class TextureCache;
        std::string name_;
        SDL_Texture* texture_ = nullptr;
        StripPicture strip_;
        SDL_Texture* stripTexture_ = nullptr;
        PackedPicture packed_;
        int w_ = 0, h_ = 0;
        bool opaque_ = false;
        bool madeAgain_ = false;
        long uses_ = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::string artDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture, or null when the picture is missing.
    SDL_Texture* get(const std::string& name);
    /// The picture of a name, loaded on the first ask; null when it is missing.
    Picture* picture(const std::string& name);
    /// The picture's own texture, made again from its file when it was let go; null when that fails.
    SDL_Texture* texture(Picture& picture);
    /// Frees the picture's own texture or packed rows (it is drawn only through stretched copies
    /// now); texture() makes it again.
    void letGo(Picture& picture);
    /// A copy of the part `src` of a packed picture stretched to `w` x `h` as the software
    /// renderer's linear filter would (LinearStretch), made from its packed rows, with its
    /// see-through map in `runs`; the picture stays packed. Null when the picture is not packed,
    /// the stretch cannot be made the renderer's way here, or the copy cannot be made.
    SDL_Texture* stretchPacked(Picture& picture, const SDL_Rect& src, int w, int h, AlphaRuns& runs);
    /// Whether the name was loaded (or found missing) already.
    bool has(const std::string& name) const { return pictures_.count(name) != 0; }
    /// The names of `names` that are neither loaded nor bad, each once (what a batch should
    /// decode). Bad names are reported as get() reports them.
    std::vector<std::string> wanted(const std::vector<std::string>& names);
    /// Makes the textures of a batch's pictures that are not loaded yet (a missing one is
    /// reported as get() reports it); returns how many it made.
    int adopt(PictureBatch& batch);
    /// Width and height in pixels of a picture (0, 0 when missing); its texture is not made again.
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
    /// Records a load's outcome under the name, reporting a failure once; whether it loaded.
    bool keep(const std::string& name, DecodedPicture& decoded);
    /// Makes the texture of a decoded picture into `picture`, with its opaque and see-through maps
    /// (or keeps its packed rows).
    bool make(Picture& picture, DecodedPicture& decoded);
    /// Makes a packed picture's texture from its rows, a band at a time, and lets the rows go.
    bool unpack(Picture& picture);
    /// The format a picture's texture is made in.
    std::uint32_t formatOf(bool opaque) const;
    /// Makes `tex` the picture's own texture, set up as every sprite's is (filtered when scaled,
    /// blended), with its opaque and see-through maps.
    void adopt(Picture& picture, SDL_Texture* tex, bool opaque, AlphaRuns runs);
    std::string pathOf(const std::string& name) const { return artDir_ + "/" + name + ".png"; }

    SDL_Renderer* renderer_;
    std::string artDir_;
    std::uint32_t opaqueFormat_;  // what opaque pictures are kept in, or 0: as loaded (ARGB8888)
    std::unordered_map<std::string, Picture> pictures_;  // a missing one has no size
    std::unordered_map<const SDL_Texture*, bool> opaque_;
    std::unordered_map<const SDL_Texture*, AlphaRuns> runs_;
};

}  // namespace eng
