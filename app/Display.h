#pragma once
// The window and its SDL_Renderer. A desktop run gets a resizable, high-DPI-aware window that
// shows the 1280x720 reference frame letterboxed; a headless run gets a hidden window on SDL's
// offscreen video driver (dummy as a fallback) with the software renderer, so it needs no display.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace app {

class Display {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Opens the window; false with a message.
    bool open(bool headless, bool fullscreen, std::string& error);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
};

/// Puts SDL on its headless drivers (offscreen video, software rendering, dummy audio). Call
/// before any SDL subsystem starts.
void useHeadlessDrivers();

}  // namespace app
