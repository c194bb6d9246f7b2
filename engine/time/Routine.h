#pragma once
// Routines: C++20 coroutines owned by a component that wait between their steps.
//
//   eng::Routine Blink() {
//       for (int i = 0; i < 40; ++i) {
//           ren->setEnabled(!ren->enabled());
//           co_await eng::WaitForSeconds{0.03f};
//       }
//   }
//   startRoutine("Blink", Blink());
//
// A routine runs at once up to its first wait when it is started, and then from the routine
// phase of each frame (after the components' updates) once its wait is over. It is stopped, and
// its coroutine frame destroyed, when its owner stops it, when the owner's object is deactivated
// or destroyed, or when it returns. Game-time waits stand still while the time scale is 0.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest request;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs to the next wait; rethrows what the routine threw.
    void resume();
    const WaitRequest& request() const { return handle_.promise().request; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().request = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of game time (frozen at time scale 0).
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {WaitRequest{WaitKind::GameSeconds, seconds, {}}};
    }
};

/// Waits this many seconds of real time, whatever the time scale.
struct WaitForRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {WaitRequest{WaitKind::RealSeconds, seconds, {}}};
    }
};

/// Waits for the next frame's routine phase.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitRequest{}}; }
};

/// Waits, checking once a frame, until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        return {WaitRequest{WaitKind::Until, 0.0, condition}};
    }
};

inline void Routine::resume() {
    if (!handle_ || handle_.done()) return;
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

}  // namespace eng
