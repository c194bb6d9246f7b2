/*
 * Two ways of turning the runtime's current state into a PNG: one draws into a texture of the
 * reference size, the other draws the frame normally and reads the renderer's whole output. Both
 * switch the renderer's logical size off around the read, put it back afterwards, and copy the
 * pixels into a surface that PngFile writes out. A failure returns false with the reason in the
 * error string.
 */
#include "app/Screenshot.h"

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"

namespace app {

bool saveScreenshot(SDL_Renderer* renderer, eng::Runtime& runtime, const std::string& path,
                    std::string& error) {
    constexpr int kW = static_cast<int>(eng::Camera::kReferenceWidth);
    constexpr int kH = static_cast<int>(eng::Camera::kReferenceHeight);
    auto* rs = runtime.get<eng::RenderSystem>();
    if (!renderer || !rs) {
        error = "nothing to draw with";
        return false;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    if (!target) {
        error = std::string("cannot make a screenshot target: ") + SDL_GetError();
        return false;
    }
    // The logical size is remembered, then switched off, so that the renderer's scaling and
    // letterboxing do not apply to the target, which is already at the reference size.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_SetRenderTarget(renderer, target);
    rs->render(runtime);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pixels must be read while the texture is still the render target; after the reset below,
    // the same call would read the window instead.
    bool ok = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                              surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    SDL_SetRenderTarget(renderer, nullptr);
    // A width of 0 means no logical size was set, so there is nothing to put back.
    if (logicalW > 0) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    SDL_DestroyTexture(target);
    std::string why;
    // Tried only after a good read, so an earlier read error is not overwritten.
    if (ok && !eng::PngFile::write(path, surface, why)) {
        error = path + ": cannot write the PNG: " + why;
        ok = false;
    }
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

bool saveWindowShot(SDL_Renderer* renderer, eng::Runtime& runtime, const std::string& path, std::string& error) {
    if (!renderer) {
        error = "nothing to draw with";
        return false;
    }
    runtime.render();
    int w = 0, h = 0, logicalW = 0, logicalH = 0;
    // The size comes in output pixels, so the surface matches what the renderer really fills, bars
    // included.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    // With the logical size set only the viewport could be read: lift it once the frame is drawn.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                              surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the window: ") + SDL_GetError();
    if (logicalW > 0) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    std::string why;
    if (ok && !eng::PngFile::write(path, surface, why)) {
        error = path + ": cannot write the PNG: " + why;
        ok = false;
    }
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace app
