#pragma once
// Keeps the last frame's pixels and draws only what changed, for SDL's software renderer, whose
// window surface keeps its pixels from one frame to the next. Most frames change little: "Play
// 0" left alone changes 0.34% of its pixels a frame (the character breathing), a menu nothing.
//
// The painter draws each frame into the list `begin` gives; `finish` compares it with the last
// frame's (DirtyRegions) and replays it once per dirty box, clipped to the box. A frame is drawn
// whole, as it always was, when there is nothing to compare with or the old pixels cannot be
// trusted: the first frame, after a resize, an expose or a change of focus, a renderer reset,
// a frame drawn elsewhere (a screenshot's target), or after `redrawAll`. A window scaled from
// the reference size, a drawing target or any renderer but the software one draws directly
// (the list in direct mode: every call to SDL at once, nothing kept).
//
// The environment variable TR_REDRAW_ALL (set, not "0") turns the keeping off: every frame is
// drawn whole, directly, as before.
#include <atomic>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
union SDL_Event;

namespace eng {

class RetainedFrame {
public:
    /// The switch that turns keeping off.
    static constexpr const char* kSwitch = "TR_REDRAW_ALL";
    /// Dirty boxes that cover more than this share of the screen are drawn as one whole frame:
    /// every box replays the whole list over it, so past this a single pass costs less.
    static constexpr float kWholeShare = 0.6f;

    /// What the last finished frame drew.
    struct Drawn {
        bool whole = true;  // the whole frame, unclipped
        int boxes = 0;      // else this many dirty boxes (0: nothing changed)
        long pixels = 0;    // of this many pixels together
    };

    explicit RetainedFrame(SDL_Renderer* renderer);
    ~RetainedFrame();
    RetainedFrame(const RetainedFrame&) = delete;
    RetainedFrame& operator=(const RetainedFrame&) = delete;

    /// Starts a frame: the list to draw it into (recorded, or direct).
    DrawList& begin();
    /// Draws the frame begun: what changed, or all of it.
    void finish();
    /// The next frame is drawn whole (a texture's pixels changed, the window was uncovered).
    void redrawAll() { redrawAll_ = true; }
    /// Keeping on or off (off: every frame drawn whole, directly). On unless TR_REDRAW_ALL says.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    /// Whether the renderer can keep a frame at all (SDL's software renderer).
    bool keeps() const { return software_; }
    const Drawn& drawn() const { return drawn_; }

private:
    static int watch(void* self, SDL_Event* event);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool enabled_ = true;
    std::atomic<bool> redrawAll_{true};
    DrawList lists_[2];
    int now_ = 0;            // the list being drawn; the other is the last frame's
    bool recording_ = false;
    bool haveLast_ = false;  // the other list is what the window shows
    int lastW_ = 0, lastH_ = 0;
    Drawn drawn_;
};

}  // namespace eng
