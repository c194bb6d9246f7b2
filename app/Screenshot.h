#pragma once
// The whole frame at the reference resolution, as a PNG: drawn into a 1280x720 target texture
// (reading the window itself would give only its letterboxed viewport) and saved as a PNG (PngFile).
#include <string>

struct SDL_Renderer;

namespace eng {
class Runtime;
}

namespace app {

/// Renders the runtime's current state and writes it to `path`; false with a message.
bool saveScreenshot(SDL_Renderer* renderer, eng::Runtime& runtime, const std::string& path,
                    std::string& error);
/// The window as the player sees it, at the window's own size with its letterbox bars: draws the
/// current state as a displayed frame does, then reads the renderer's whole output.
bool saveWindowShot(SDL_Renderer* renderer, eng::Runtime& runtime, const std::string& path, std::string& error);

}  // namespace app
