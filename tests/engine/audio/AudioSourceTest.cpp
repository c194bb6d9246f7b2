// Each source plays on its own mixer channel: playing a source again restarts its clip and
// leaves other sources' sounds alone; a tune played before its worker has made it starts once it
// is made, unless it was stopped meanwhile. Runs on SDL's dummy audio driver, which mixes without
// a sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"
#include "engine/audio/OpenMixerTest.h"

namespace {

struct AudioSourceTest : audiotest::OpenMixerTest {
    eng::AudioSource* source(const char* name, const char* clip) {
        auto* s = rt->createObject(name)->addComponent<eng::AudioSource>();
        s->clip = clip;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayingTwiceRestartsOneChannelAndOtherSourcesOverlap) {
    auto* coin = source("coin", "coin");
    auto* jump = source("jump", "jump");
    coin->play();
    coin->play();
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_EQ(audio->mixer().playingCount(), 1u) << "the second play restarted the first sound, not a second one";
    EXPECT_EQ(coin->playCount(), 2);
    jump->play();
    EXPECT_EQ(audio->mixer().playingCount(), 2u);
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_TRUE(jump->isPlaying());
}

TEST_F(AudioSourceTest, StoppingDisablingAndDestroyingFallSilent) {
    auto* a = source("a", "bg");
    a->loop = true;
    a->play();
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    a->play();
    a->gameObject().setActive(false);
    EXPECT_EQ(audio->mixer().playingCount(), 0u);
    a->gameObject().setActive(true);
    a->play();
    rt->destroy(&a->gameObject());
    test::runFrames(*rt, 1);
    EXPECT_EQ(audio->mixer().playingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheScene) {
    auto* music = source("music", "bg");
    music->playOnAwake = true;
    music->loop = true;
    music->music = true;
    EXPECT_FALSE(music->isPlaying());
    test::runFrames(*rt, 1);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    eng::LogCapture log;
    auto* s = source("s", "no-such-sound");
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.contains("no-such-sound.json: no such sound"));
    EXPECT_EQ(log.text().find("no such sound"), log.text().rfind("no such sound"));
}

TEST_F(AudioSourceTest, ATuneStartsOnceMadeFromTheSynthesizersOwnSamples) {
    auto* music = source("music", "bg");
    music->loop = true;
    music->music = true;
    music->play();
    EXPECT_TRUE(music->isPlaying()) << "a tune on its way counts as playing";
    const eng::AudioClip* clip = audio->clip("bg");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->seconds(), eng::AudioSystem::kWorkerSeconds) << "its length is known before it is made";
    EXPECT_EQ(audio->mixer().playingCount(), 0u) << "nothing sounds before the tune is made";
    audio->waitUntilMade(*clip);
    test::runFrames(*rt, 1);
    EXPECT_EQ(audio->mixer().playingCount(), 1u);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(clip->samples.size(), clip->frames) << "held once, mono, as the synthesizer made it";
}

TEST_F(AudioSourceTest, ATuneStoppedBeforeItIsMadeNeverStarts) {
    auto* music = source("music", "bg_dusk");
    music->loop = true;
    music->play();
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    audio->waitUntilMade(*audio->clip("bg_dusk"));
    test::runFrames(*rt, 2);
    EXPECT_EQ(audio->mixer().playingCount(), 0u);
    EXPECT_FALSE(music->isPlaying());
}

TEST(AudioSystemTest, WithoutAMixerSourcesStillCountTheirPlays) {
    auto rt = test::makeRuntime(TR_SOURCE_ASSETS);
    auto* audio = rt->add(std::make_unique<eng::AudioSystem>(rt->assetPath("sound")));
    auto* s = rt->createObject("s")->addComponent<eng::AudioSource>();
    s->clip = "jump";
    s->play();
    EXPECT_EQ(s->playCount(), 1);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_NE(audio->clip("jump"), nullptr);
    EXPECT_GT(audio->clip("jump")->seconds(), 0.1f);
}

}  // namespace
