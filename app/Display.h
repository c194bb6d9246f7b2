#pragma once
// The window and its SDL_Renderer. A desktop run gets a resizable, high-DPI-aware window that
// shows the 1280x720 reference frame letterboxed. A headless run draws with SDL's software
// renderer into a 1280x720 surface in memory: it needs no display, and it skips the offscreen
// video driver's window, whose renderer set-up alone costs ~70 ms and ~85 MB (it brings up EGL).
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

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
    /// Full screen at the desktop's resolution, or back to a window; the frame stays
    /// letterboxed either way.
    void setFullscreen(bool on);

private:
    /// The screen the window is on (the first one before there is a window).
    bool desktopBounds(SDL_Rect& out) const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless: what the software renderer draws into
    bool videoStarted_ = false;
};

/// Puts SDL on its headless drivers (offscreen video, software rendering, dummy audio). Call
/// before any SDL subsystem starts.
void useHeadlessDrivers();

}  // namespace app
