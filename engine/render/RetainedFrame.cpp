/*
 * Records each frame into one of two draw lists and puts on screen just the boxes where it differs
 * from the frame before. begin decides whether the frame can be kept: if not, the list draws
 * straight to the renderer and the saved frame is forgotten. finish compares the two lists,
 * replays the new one and swaps their roles, so each begin needs its finish before the next.
 * Beside this, an SDL event watch sets redrawAll_ when a window or renderer event puts the shown
 * pixels in doubt.
 */
#include "engine/render/RetainedFrame.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/DirtyRegions.h"

namespace eng {

RetainedFrame::RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    const char* off = std::getenv(kSwitch);
    // Unset, empty and exactly "0" leave keeping on; another value, such as "1", turns it off.
    enabled_ = !(off && *off && std::strcmp(off, "0") != 0);
    SDL_AddEventWatch(&RetainedFrame::watch, this);
}

RetainedFrame::~RetainedFrame() { SDL_DelEventWatch(&RetainedFrame::watch, this); }

int RetainedFrame::watch(void* self, SDL_Event* event) {
    auto* frame = static_cast<RetainedFrame*>(self);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) frame->redrawAll_ = true;
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            // The window's pixels may be gone or stale: shown again, uncovered, resized, moved
            // to another screen, or its focus changed (a compositor may have redrawn it).
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: frame->redrawAll_ = true; break;
            default: break;
        }
    }
    // SDL ignores what an event watch returns, so this holds no event back.
    return 1;
}

void RetainedFrame::setEnabled(bool on) {
    enabled_ = on;
    haveLast_ = false;
}

DrawList& RetainedFrame::begin() {
    DrawList& list = lists_[now_];
    float sx = 0.0f, sy = 0.0f;
    SDL_Rect viewport{};
    int w = 0, h = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Regions are clipped in drawing space, which is the window's own pixels only when unscaled.
    recording_ = enabled_ && software_ && SDL_GetRenderTarget(renderer_) == nullptr && sx == 1.0f && sy == 1.0f &&
                 viewport.x == 0 && viewport.y == 0 && viewport.w == w && viewport.h == h;
    if (!recording_) {
        list.reset(renderer_);
        // This frame lands elsewhere, or is not kept: the next kept one has nothing to build on.
        haveLast_ = false;
        return list;
    }
    if (w != lastW_ || h != lastH_) haveLast_ = false;
    lastW_ = w;
    lastH_ = h;
    list.reset();
    return list;
}

void RetainedFrame::finish() {
    if (!recording_) {
        drawn_ = {true, 0, 0};
        return;
    }
    DrawList& now = lists_[now_];
    const DrawList& last = lists_[1 - now_];
    // Read and cleared in one step, so a request that the watch makes during the replay below
    // stays set for the next frame. An unrecorded frame returns before this and leaves the request
    // waiting.
    const bool asked = redrawAll_.exchange(false);
    const bool whole = !haveLast_ || asked;
    DirtyRegions dirty({0, 0, lastW_, lastH_});
    if (!whole) {
        dirty.compare(last, now);
        dirty.settle(now);
    }
    const long screen = long{lastW_} * lastH_;
    // At 1280x720, 921600 pixels, boxes that add up to more than about 552960 go out as one
    // unclipped pass.
    if (whole || static_cast<float>(dirty.area()) > kWholeShare * static_cast<float>(screen)) {
        now.replay(renderer_, nullptr);
        drawn_ = {true, 0, screen};
    } else {
        for (const PixelBox& box : dirty.boxes()) now.replay(renderer_, &box);
        drawn_ = {false, static_cast<int>(dirty.boxes().size()), dirty.area()};
    }
    haveLast_ = true;
    now_ = 1 - now_;
}

}  // namespace eng
