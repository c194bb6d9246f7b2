/*
 * Models a rewarded video as a small state machine driven by real frame time. show() either starts
 * a video and keeps its callback, or fails the request; endFrame() advances the countdown, and
 * close(), skip() or endFrame() itself ends the video through finish(). Results leave through the
 * queue.
 */
#include "engine/platform/DesktopVideoAds.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace eng {

const char* videoResultName(VideoResult r) {
    switch (r) {
        case VideoResult::Finished: return "finished";
        case VideoResult::Skipped: return "skipped";
        case VideoResult::Failed: return "failed";
    }
    return "failed";
}

std::optional<VideoOutcome> parseVideoOutcome(const std::string& text) {
    if (text == "ready") return VideoOutcome::Ready;
    if (text == "none") return VideoOutcome::None;
    if (text == "skip") return VideoOutcome::Skip;
    if (text == "fail") return VideoOutcome::Fail;
    if (text == "never") return VideoOutcome::Never;
    return std::nullopt;
}

void DesktopVideoAds::initialize(const std::string& /*gameId*/, bool /*testMode*/) {
    // The desktop has no ad network to register with: the id only has to have been given.
    initialized_ = true;
}

bool DesktopVideoAds::isReady(const std::string& placement) const {
    return initialized_ && outcome_ != VideoOutcome::None && placement == kPlacement;
}

void DesktopVideoAds::show(const std::string& placement, ResultFn onResult) {
    ++requests_;
    // A request that is lost on its way (no answer, no video) keeps its callback nowhere.
    if (outcome_ == VideoOutcome::Never && isReady(placement)) return;
    // A request made during a video fails by itself and leaves the running video and its stored
    // callback alone.
    if (!isReady(placement) || playing_ || outcome_ == VideoOutcome::Fail) {
        lastResult_ = videoResultName(VideoResult::Failed);
        deliver(std::move(onResult), VideoResult::Failed);
        return;
    }
    playing_ = true;
    elapsed_ = 0.0f;
    ++shown_;
    pending_ = std::move(onResult);
}

float DesktopVideoAds::secondsLeft() const {
    return playing_ ? std::max(0.0f, kWatchSeconds - elapsed_) : 0.0f;
}

void DesktopVideoAds::close() {
    if (canClose()) finish(VideoResult::Finished);
}

void DesktopVideoAds::skip() {
    // canClose() divides the two buttons: skip() works before the countdown reaches 0, close()
    // from then on.
    if (playing_ && !canClose()) finish(VideoResult::Skipped);
}

void DesktopVideoAds::endFrame(Runtime& rt) {
    if (!playing_) return;
    elapsed_ += rt.time().unscaledDeltaTime();
    // Past this point a Ready video without autoFinish_ keeps counting until a button ends it.
    if (elapsed_ < kAutoSeconds) return;
    if (outcome_ == VideoOutcome::Skip) finish(VideoResult::Skipped);
    else if (outcome_ == VideoOutcome::Ready && autoFinish_) finish(VideoResult::Finished);
}

void DesktopVideoAds::finish(VideoResult r) {
    playing_ = false;
    lastResult_ = videoResultName(r);
    // The exchange empties pending_, so a video's callback is handed on once and the next show()
    // starts without it.
    deliver(std::exchange(pending_, {}), r);
}

void DesktopVideoAds::deliver(ResultFn fn, VideoResult r) {
    if (!fn) return;
    // Posted rather than called, so the callback does not run inside show(), close() or skip().
    queue_.post([fn = std::move(fn), r] { fn(r); });
}

}  // namespace eng
