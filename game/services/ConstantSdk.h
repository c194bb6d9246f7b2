#pragma once
// What the services keep for the whole run: the one SDK facade and the maker's other apps. The
// services controller fills both; `listMoreApp` is empty (nothing) until the native start-up
// first finishes and is replaced by a fresh list each time it does. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "game/services/MoreAppObject.h"
#include "game/services/SDKControl.h"

namespace game {

struct ConstantSdk {
    static inline std::shared_ptr<SDKControl> sdkControl;
    static inline std::optional<std::vector<MoreAppObject>> listMoreApp;
};

}  // namespace game
