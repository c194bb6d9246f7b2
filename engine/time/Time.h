#pragma once
// Frame time as the game sees it. The runtime advances it once per displayed frame:
// game delta = real delta (capped) x time scale; the smoothed delta is the running mean of the
// last kSmoothFrames real deltas (capped) x the current time scale, so it is 0 at once while the
// game stands still. Headless runs feed exactly 1/60 s of real time a frame.
#include <array>
#include <cstdint>

namespace eng {

class Time {
public:
    /// A real frame longer than this (a stall, a breakpoint) counts as this long.
    static constexpr float kMaxDelta = 0.1f;
    /// Length of one physics step in game seconds.
    static constexpr float kFixedDelta = 0.02f;
    static constexpr int kSmoothFrames = 8;

    /// Game seconds of the current frame (scaled, capped).
    float deltaTime() const { return delta_; }
    /// Running mean of recent game deltas; motion the game performs itself uses this.
    float smoothDeltaTime() const { return smooth_; }
    /// Real seconds of the current frame, capped, unaffected by the time scale.
    float unscaledDeltaTime() const { return realDelta_; }
    /// Game seconds since the runtime started.
    double time() const { return time_; }
    /// Real seconds since the runtime started.
    double realtime() const { return realtime_; }
    std::int64_t frameCount() const { return frame_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    /// What the game asks for; the app's frame pacing honours it (0 or less: as fast as vsync).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Seconds of screen inactivity before a phone may dim; -1 never sleeps.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int s) { sleepTimeout_ = s; }

    /// Starts a new frame that took `realSeconds` of wall time.
    void advance(double realSeconds);

private:
    float delta_ = 0.0f;
    float smooth_ = 0.0f;
    float realDelta_ = 0.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frame_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    int sleepTimeout_ = -1;
    std::array<float, kSmoothFrames> history_{};
    int historyCount_ = 0;
    int historyNext_ = 0;
};

}  // namespace eng
