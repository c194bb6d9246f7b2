#pragma once
// Frame time as the game sees it. Every run, windowed or headless, advances it in ticks of
// exactly kTick (Runtime::tick): game delta = the tick x time scale; the smoothed delta is the
// running mean of the last kSmoothFrames ticks x the current time scale, so it is the tick
// itself, as the levels were tuned, and 0 at once while the game stands still. A window plays
// as many ticks as real time has owed (TickPacer), so the screen's rate never reaches the game.
// Tests may still advance by other amounts (Runtime::frame), capped at kMaxDelta.
#include <array>
#include <cstdint>

namespace eng {

class Time {
public:
    /// The simulation's step: 1/60 s.
    static constexpr double kTick = 1.0 / 60.0;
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

    /// How often the game asks to be drawn; the window paces its displayed frames to it (0 or
    /// less: as fast as vsync). The simulation ticks at kTick whatever this says.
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
