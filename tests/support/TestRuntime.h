#pragma once
// A runtime for tests: assets from the source tree, a registry with the probe kinds, and a helper
// that runs frames of exactly 1/60 s like a headless run.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace test {

constexpr double kFrame = 1.0 / 60.0;

inline std::unique_ptr<eng::Runtime> makeRuntime(const std::string& assets = TR_SOURCE_ASSETS) {
    return std::make_unique<eng::Runtime>(assets);
}

inline void runFrames(eng::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
}

}  // namespace test
