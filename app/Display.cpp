#include "app/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace app {

void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Display::open(bool headless, bool fullscreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!headless) {
            error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no headless video driver: ") + SDL_GetError();
            return false;
        }
    }
    videoStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Tumbleroot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kDefaultWidth, kDefaultHeight, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    Uint32 rendererFlags = headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_ && !headless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Everything draws in reference pixels; SDL scales and letterboxes to the window.
    if (!headless) SDL_RenderSetLogicalSize(renderer_, kDefaultWidth, kDefaultHeight);
    return true;
}

void Display::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace app
