#pragma once
// Textures stretched once to the size they are drawn at, for SDL's software renderer. Its scaled
// copy makes scratch surfaces and filters every pixel on every draw: the level background, shown
// 8% larger than its picture to leave room for its parallax, cost ~4 ms of a frame that way. A
// copy stretched by the same renderer (so with the same filter: the same pixels) is drawn at its
// own size instead, a plain blit.
//
// The painter asks `get` for each scaled draw. A size is stretched only when it was also asked
// for the frame before (a popup growing in its animation asks a new size every frame, and would
// only churn copies), and a copy not drawn for a while is dropped. A picture still packed
// (TextureCache) has no texture to draw scaled: its first copy is made at once, from its packed
// rows, when a plain draw of the whole picture asks, and goes again at the end of the next
// frame unless that frame draws it too.
//
// Other renderers scale on the graphics side for free: `enabled` is false there and `get`
// always gives null. There a plain copy that lands texel on pixel (a whole-pixel place, its own
// size: the sky, most of the HUD) is sampled nearest instead, which gives the same pixels and
// costs Mesa's CPU GL ~17% less a level frame (llvmpipe filters every pixel otherwise); every
// other draw samples filtered. A large copy also knows where it is clear or solid (AlphaRuns),
// read back once when it is made, a band of rows at a time (a whole read-back would cost another
// copy's memory for a moment), or found as it is stretched from packed rows.
//
// A large picture drawn only through one copy for a few frames lets its own texture go
// (TextureCache::letGo): the level background, 1280x720, was kept twice that way, 3.7 MB of it
// never drawn. Anything that wants it at its own size again (a resized window, another size,
// a turned draw, the UI) has it made again from its file.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/AlphaRuns.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace eng {

class ScaledTextures {
public:
    /// Frames a copy is kept without being drawn.
    static constexpr long kKeepFrames = 120;
    /// Pixels of all copies together at most (~16 MB): past it, draws scale as they come.
    static constexpr long kMaxPixels = 4L * 1024 * 1024;
    /// Frames a picture drawn only through a whole copy keeps its own texture before letting it
    /// go (once it had to be made again, kKeepFrames: a picture wanted both ways now and then
    /// is read again at most every two seconds), and the least picture that does (smaller ones
    /// cost more to read again than they hold).
    static constexpr int kLetGoFrames = 2;
    static constexpr long kLetGoPixels = AlphaRuns::kMinPixels;

    ScaledTextures(SDL_Renderer* renderer, TextureCache& textures);
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    bool enabled() const { return enabled_; }
    /// The part `src` of `picture` stretched to `w` x `h` pixels, or null: draw it scaled as usual.
    SDL_Texture* get(TextureCache::Picture& picture, const SDL_Rect& src, int w, int h);
    /// For a plain (unturned, unflipped) copy of `src` of `picture` to `dst` about to be drawn:
    /// the texture to draw, the stretched copy when there is one, with `src` and `dst` to match
    /// (the same pixels land), else the picture's own; null when neither can be had.
    SDL_Texture* fit(TextureCache::Picture& picture, SDL_Rect& src, SDL_FRect& dst);
    /// For a plain copy of `src` of `picture` to `dst`: the texture of its strip when it is held
    /// as one (TextureCache) and this copy lands it whole at its own size on whole pixels, so
    /// its pieces land the pixels the whole would; else null (draw it whole, from fit()).
    SDL_Texture* strip(TextureCache::Picture& picture, const SDL_Rect& src, const SDL_FRect& dst);
    /// Before any other draw of `texture` (turned, flipped, a mesh): filtered sampling again.
    void filtered(SDL_Texture* texture) { sample(texture, false); }
    /// Once a drawn frame: drops the copies that were not drawn for kKeepFrames, and lets go the
    /// large pictures drawn only through a whole copy for kLetGoFrames.
    void endFrame();
    /// Drops every copy (before the textures they were made from go).
    void clear();
    /// Copies kept now.
    std::size_t size() const;
    /// Where a copy is clear, solid or in between (null for anything but a large copy).
    const AlphaRuns* runs(const SDL_Texture* copy) const;

private:
    using Key = std::tuple<TextureCache::Picture*, int, int, int, int, int, int>;  // picture, src x y w h, w h
    struct Copy {
        SDL_Texture* texture = nullptr;  // null while only asked for once
        long lastFrame = 0;
        long usesSeen = -1;   // the picture's own texture's uses at the last frame's end
        int quietFrames = 0;  // frames running in which only this copy of it was drawn
        long trialFrom = 0;   // the frame it was made at its first ask, until a later one draws it
    };
    SDL_Texture* stretch(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    /// get(), told whether a plain draw of the whole picture asks (not a guess at a scale).
    SDL_Texture* copyOf(TextureCache::Picture& picture, const SDL_Rect& src, int w, int h, bool drawnWhole);
    /// A part of the picture drawn at the scale of a kept copy of its whole (the scrolling
    /// background, drawn as two pieces whose widths change every frame): that copy, with `src`
    /// moved onto it; null when no copy of the whole matches the part's pixels exactly.
    SDL_Texture* partOfWhole(TextureCache::Picture& picture, SDL_Rect& src, int w, int h);
    /// Whether any copy of the picture is made.
    bool hasCopy(const TextureCache::Picture& picture) const;
    /// Whether a copy of the whole of a large picture stood in for it this frame, and for how long.
    void watchOriginal(const Key& key, Copy& copy);
    /// On a renderer that scales itself: nearest sampling when the copy lands texel on pixel.
    void sample(SDL_Texture* texture, bool texelOnPixel);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    bool enabled_ = false;
    long frame_ = 1;
    long pixels_ = 0;
    std::map<Key, Copy> copies_;
    std::unordered_map<const SDL_Texture*, AlphaRuns> runs_;
};

}  // namespace eng
