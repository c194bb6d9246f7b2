#pragma once
// The video-ad service: rewarded videos the player chooses to watch for a reward. The game
// initialises it once with its game id, asks whether a placement has a video ready, and asks it to
// show one. Every show ends in exactly one result, delivered on the main thread through the
// MainThreadQueue (never from inside the show call itself), unless the service is one that never
// answers. A show while a video is already playing ends that second request as Failed.
#include <functional>
#include <string>

#include "engine/core/Subsystem.h"

namespace eng {

enum class VideoResult { Finished, Skipped, Failed };

const char* videoResultName(VideoResult r);

class VideoAds : public Subsystem {
public:
    using ResultFn = std::function<void(VideoResult)>;

    /// Called once at start-up. The id is configuration of the build: implementations keep it to
    /// themselves and never log it.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, ResultFn onResult) = 0;
};

}  // namespace eng
