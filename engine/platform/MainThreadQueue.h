#pragma once
// Work for the main thread, posted from any thread (a service's callback that arrives on a thread
// of its own). Posted work runs at the input step of the next frame, in the order posted, where
// touching the scene is safe. Work posted while the queue drains waits for the frame after.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Subsystem.h"

namespace eng {

class MainThreadQueue : public Subsystem {
public:
    /// Safe from any thread.
    void post(std::function<void()> work);
    /// Runs everything posted before this call (the frame's input step calls it).
    void drain();
    void input(Runtime&) override { drain(); }
    /// Items waiting (safe from any thread).
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
