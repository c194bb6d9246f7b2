/*
 * Sets up SDL drawing in one of two shapes: a software renderer over a memory surface, or a window
 * with a renderer of its own. Later calls look at which pointers are set rather than at a mode
 * flag, so setFullscreen does nothing without a window. A failed open leaves what it had already
 * made in the members, and the destructor frees it.
 */
#include "app/Display.h"

#include <SDL.h>

#include <cstdlib>

namespace app {

void useHeadlessDrivers() {
    // The last argument, 1, replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

Display::~Display() {
    // The renderer goes before the window or surface it draws into, and the video subsystem goes
    // last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::open(bool headless, bool fullscreen, std::string& error) {
    if (headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kDefaultWidth, kDefaultHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Noted before the window is made, so the destructor also shuts video down when a later step
    // fails.
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a window manager nobody moves or sizes a full-screen window: it is made at the
    // screen's own place and size, so the frame is letterboxed on the whole screen.
    SDL_Rect screen{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight};
    // If the bounds cannot be read, the centred default rectangle stays as it was.
    if (fullscreen) desktopBounds(screen);
    window_ = SDL_CreateWindow("Tumbleroot", screen.x, screen.y, screen.w, screen.h, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer, a software one on the same window is tried before giving
    // up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Everything draws in reference pixels; SDL scales and letterboxes to the window.
    SDL_RenderSetLogicalSize(renderer_, kDefaultWidth, kDefaultHeight);
    return true;
}

bool Display::desktopBounds(SDL_Rect& out) const {
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_Rect r;
    // Read into a local first, so the caller's rectangle changes only on success.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &r) != 0) return false;
    out = r;
    return true;
}

void Display::setFullscreen(bool on) {
    if (!window_) return;
    if (on) {
        if (SDL_Rect screen; desktopBounds(screen)) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen is left first, so that the size and position that follow apply to an
        // ordinary window.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, kDefaultWidth, kDefaultHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void Display::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace app
