#pragma once
// Turns SDL's events into the game's: keys and pointers for eng::Input, the application going to
// the background and coming back (focus and minimizing on the desktop, the phone's background
// events through an event watch, which SDL may call from another thread), and quitting.
#include <SDL.h>

#include <atomic>

#include "app/Gamepads.h"

namespace eng {
class Runtime;
}

namespace app {

class EventPump {
public:
    explicit EventPump(eng::Runtime& runtime);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    /// Handles every waiting event.
    void poll();
    bool quit() const { return quit_; }
    /// In the background (minimized or sent away): frames stop until it comes back.
    bool background() const { return background_; }
    /// Waits a little for an event (used while in the background).
    void waitBriefly();

private:
    static int watch(void* self, SDL_Event* e);
    void handle(const SDL_Event& e);
    void setPaused(bool paused);

    eng::Runtime& runtime_;
    Gamepads pads_;
    bool quit_ = false;
    bool paused_ = false;
    bool background_ = false;
    std::atomic<int> pendingPause_{-1};  // set by the event watch: 1 pause, 0 resume
};

}  // namespace app
