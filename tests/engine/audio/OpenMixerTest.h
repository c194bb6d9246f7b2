#pragma once
// A runtime with the audio system open on SDL's dummy driver, which mixes without a sound card:
// the set-up the audio tests share. A machine whose mixer cannot open skips the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace audiotest {

struct OpenMixerTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        rt = test::makeRuntime(TR_SOURCE_ASSETS);
        audio = rt->add(std::make_unique<eng::AudioSystem>(rt->assetPath("sound")));
        std::string error;
        if (!audio->open(error)) GTEST_SKIP() << error;
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::AudioSystem* audio = nullptr;
};

}  // namespace audiotest
