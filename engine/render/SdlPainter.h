#pragma once
// The painter that draws through one SDL_Renderer: the world as each camera sees it (sprites with
// tiling and scrolling offsets, lines, skeletons), then the UI canvases on top. The renderer's
// drawing space is the camera's screen (the reference 1280x720 in the app).
//
// A Text on an object outside every canvas is a world text: it is drawn with its object's
// renderer, just after it, inside that renderer's bounds as seen by the camera (placed there by
// its alignment), at its font size in reference pixels scaled with the object and the zoom.
//
// The frame is cleared to the first camera's background colour unless its first picture is
// opaque and covers the whole screen (a sky): then clearing would only be painted over.
//
// Each frame's draws go into a list (eng::RetainedFrame): on SDL's software renderer only what
// changed since the last frame is drawn again, elsewhere every draw goes to SDL at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PosedAttachment.h"

#include "engine/core/Vec.h"
#include "engine/render/Painter.h"
#include "engine/render/RetainedFrame.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Texture;

namespace eng {

class SpriteRenderer;
class LineRenderer;
class SkeletonRenderer;
class Transform;

class SdlPainter : public Painter {
public:
    /// `assetsDir` is the built assets folder (art/ holds the PNGs, fonts/ the font).
    SdlPainter(SDL_Renderer* renderer, const std::string& assetsDir);
    ~SdlPainter() override;

    void paint(Runtime& runtime, const std::vector<Camera*>& cameras,
               const std::vector<Renderer*>& renderers) override;

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    const std::string& assetsDir() const { return assetsDir_; }
    /// Keeps the last frame and draws only what changed (software renderer).
    RetainedFrame& frame() { return frame_; }

    /// Draws `sprite` (a texture name) over a local rectangle of `t`, seen by `cam`; `uvMin` and
    /// `uvMax` choose the part of the (repeating) texture, v up. Used for sprites and skeleton parts.
    void drawQuad(const Camera& cam, const Transform& t, const std::string& sprite, Vec2 localCenter,
                  Vec2 localSize, Color color, bool flipX, bool flipY, Vec2 uvMin = {0, 0},
                  Vec2 uvMax = {1, 1});
    /// A solid quad of four screen points (clockwise or not).
    void fillQuad(const Vec2 (&screen)[4], Color color);

private:
    /// Every renderer the camera sees, back to front.
    void drawCamera(const Camera& cam, const std::vector<Renderer*>& renderers);
    void drawSprite(const Camera& cam, const SpriteRenderer& s);
    void drawLine(const Camera& cam, const LineRenderer& l);
    void drawSkeleton(const Camera& cam, const SkeletonRenderer& r);
    void drawWorldText(const Camera& cam, const Renderer& r);
    void drawUi(Runtime& runtime);
    /// Clears the frame if nothing has yet covered it; every draw but a covering one calls it first.
    void clearIfPending();
    /// A plain, untinted copy of `part` of `tex` at its own size, run by run (AlphaRuns).
    void drawRuns(SDL_Texture* tex, const AlphaRuns& runs, const SDL_Rect& part, const SDL_FRect& dst);
    /// A picture held as a strip (TextureCache), drawn whole at its own size: piece by piece.
    void drawStrip(SDL_Texture* tex, const StripPicture& strip, const SDL_FRect& dst);
    /// Whether `dst` (drawing-space pixels) covers the whole frame, bars included.
    bool coversFrame(const SDL_FRect& dst) const;

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    TextureCache textures_;
    ScaledTextures scaled_;
    bool clearPending_ = false;
    Color clearColor_;
    // The drawing space is the output's pixels one to one (no letterbox), and it fills the output.
    bool unscaled_ = false;
    bool fillsOutput_ = false;
    int outputW_ = 0, outputH_ = 0;
    std::vector<PosedAttachment> posed_;  // reused each frame
    UiPainter ui_;
    RetainedFrame frame_;
    DrawList* draws_ = nullptr;  // this frame's, from frame_
};

}  // namespace eng
