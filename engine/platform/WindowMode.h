#pragma once
// Full screen or a window, asked for by the game (its settings) and carried out by the app,
// which owns the window. Without a handler (headless runs, tests) the wish is only kept.
#include <functional>

#include "engine/core/Subsystem.h"

namespace eng {

class WindowMode : public Subsystem {
public:
    /// Called with the wish whenever it changes.
    void setHandler(std::function<void(bool fullscreen)> handler) { handler_ = std::move(handler); }
    void setFullscreen(bool on) {
        if (on == fullscreen_) return;
        fullscreen_ = on;
        if (handler_) handler_(on);
    }
    bool fullscreen() const { return fullscreen_; }

private:
    std::function<void(bool)> handler_;
    bool fullscreen_ = false;
};

}  // namespace eng
