#pragma once
// The desktop's rewarded videos: a short full-screen "video" the player watches. It plays for
// kWatchSeconds of real time (a countdown the overlay shows), then a close button ends it as
// Finished; leaving earlier through the skip button ends it as Skipped. The service is only the
// model: an overlay component reads `playing()` and `secondsLeft()` every frame and calls
// `close()` / `skip()` from its buttons.
//
// How runs choose the outcome (the --video flag, and the settings' switch that turns videos off):
//   Ready  a video is ready; in a window the player decides, headless it finishes by itself after
//          kAutoSeconds
//   None   no video is ever ready
//   Skip   a video plays and ends as Skipped after kAutoSeconds
//   Fail   a video is ready, but showing it fails at once
//   Never  a video is ready, but a request to show it is lost: nothing shows, no result comes
// Real time drives the countdown, so a frozen game (a tutorial hint) does not freeze the video.
#include <optional>
#include <string>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/VideoAds.h"

namespace eng {

enum class VideoOutcome { Ready, None, Skip, Fail, Never };

/// "ready", "none", "skip", "fail" or "never"; nothing for any other text.
std::optional<VideoOutcome> parseVideoOutcome(const std::string& text);

class DesktopVideoAds : public VideoAds {
public:
    /// The placement the game shows its rewarded videos in.
    static constexpr const char* kPlacement = "rewardedVideo";
    /// How long the player watches before the close button comes.
    static constexpr float kWatchSeconds = 5.0f;
    /// How long a video that ends by itself (headless, or Skip) stays on screen.
    static constexpr float kAutoSeconds = 0.5f;

    /// `autoFinish`: a Ready video ends as Finished after kAutoSeconds without the player
    /// (headless runs, where nobody watches). Results go through `queue` (the runtime's).
    DesktopVideoAds(MainThreadQueue& queue, VideoOutcome outcome, bool autoFinish)
        : queue_(queue), outcome_(outcome), autoFinish_(autoFinish) {}

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, ResultFn onResult) override;

    bool initialized() const { return initialized_; }
    VideoOutcome outcome() const { return outcome_; }
    bool playing() const { return playing_; }
    /// Real seconds of the countdown still to go (0 once the close button may show).
    float secondsLeft() const;
    bool canClose() const { return playing_ && secondsLeft() <= 0.0f; }
    /// The close button: Finished, once the countdown has run out (ignored before).
    void close();
    /// The skip button: Skipped, while the countdown runs.
    void skip();

    /// Show requests, and videos that actually played.
    int requests() const { return requests_; }
    int shown() const { return shown_; }
    /// The result of the last video that ended ("" before the first).
    const std::string& lastResult() const { return lastResult_; }

    void endFrame(Runtime& rt) override;

private:
    void finish(VideoResult r);
    void deliver(ResultFn fn, VideoResult r);

    MainThreadQueue& queue_;
    VideoOutcome outcome_;
    bool autoFinish_;
    bool initialized_ = false;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    ResultFn pending_;
    int requests_ = 0;
    int shown_ = 0;
    std::string lastResult_;
};

}  // namespace eng
