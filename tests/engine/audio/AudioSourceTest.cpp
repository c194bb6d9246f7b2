// Each source plays on its own mixer channel: playing a source again restarts its clip and
// leaves other sources' sounds alone; a tune played before its worker has made it starts once it
// is made, unless it was stopped meanwhile; a scene's effects are made ahead on a worker, and one
// played before the worker reaches it still sounds at once. Runs on SDL's dummy audio driver, which mixes without
// a sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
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

/// A scene of one source for each of the game's effects, built by the runtime as a level is.
void loadEffectsScene(eng::Runtime& rt, const std::vector<std::string>& clips) {
    rt.addScene({"effects", -1, [clips](eng::Runtime& r, std::string&) {
                     for (const std::string& name : clips) r.createObject(name)->addComponent<eng::AudioSource>()->clip = name;
                     return true;
                 }});
    ASSERT_TRUE(rt.loadSceneNow("effects"));
}

const std::vector<std::string> kEffects = {"jump", "doubleJump", "killenemy", "coin", "desbox", "fireBall",
                                           "win", "hit", "lose", "button"};

std::vector<std::int16_t> madeHere(const std::string& name) {
    std::ifstream in(std::string(TR_SOURCE_ASSETS) + "/sound/" + name + ".json");
    eng::SynthParams params;
    std::string error;
    EXPECT_TRUE(eng::Synth::parse(eng::Json::parse(in), params, error)) << error;
    return eng::Synth::render(params);
}

TEST_F(AudioSourceTest, AScenesSoundsAreMadeAheadWithoutBeingPlayed) {
    std::vector<std::string> sounds = kEffects;
    sounds.push_back("bg");  // the tune, made ahead on a worker of its own
    loadEffectsScene(*rt, sounds);
    const eng::AudioClip* tune = audio->clip("bg");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->making.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const eng::AudioClip* clip = audio->clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->frames, 0u) << "its length is known at once";
        if (!clip->ready()) {
            EXPECT_EQ(clip->making.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the worker makes it";
        }
    }
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        auto* s = rt->find(name)->getComponent<eng::AudioSource>();
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(audio->clip(name)->samples, madeHere(name)) << "what the worker made is the sound itself";
    }
    auto* music = rt->find("bg")->getComponent<eng::AudioSource>();
    music->play();
    EXPECT_TRUE(music->isPlaying());
    test::runFrames(*rt, 1);
    EXPECT_TRUE(music->isPlaying()) << "the made tune started at the end of the frame";
    EXPECT_EQ(tune->samples, madeHere("bg"));
}

TEST_F(AudioSourceTest, AnEffectPlayedBeforeTheWorkerReachesItSoundsAtOnce) {
    // Played straight after the scene is built, last first: whether the worker has made each one,
    // is making it or has not reached it, it plays now and is the same sound.
    loadEffectsScene(*rt, kEffects);
    for (auto it = kEffects.rbegin(); it != kEffects.rend(); ++it) {
        SCOPED_TRACE(*it);
        auto* s = rt->find(*it)->getComponent<eng::AudioSource>();
        s->loop = true;  // still sounding when all are counted, however slow the build
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(audio->clip(*it)->ready());
        EXPECT_EQ(audio->clip(*it)->samples, madeHere(*it));
    }
    EXPECT_EQ(audio->mixer().playingCount(), kEffects.size());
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

    // A scene's effects are made ahead as with a device, and its sources count their plays.
    loadEffectsScene(*rt, kEffects);
    auto* coin = rt->find("coin")->getComponent<eng::AudioSource>();
    coin->play();
    EXPECT_EQ(coin->playCount(), 1);
    EXPECT_FALSE(coin->isPlaying());
    audio->waitUntilMade(*audio->clip("coin"));
    EXPECT_EQ(audio->clip("coin")->samples, madeHere("coin"));
}

TEST(AudioSystemTest, ADeviceThatWillNotOpenLeavesSdlsAudioStartedUntilTheSystemGoes) {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL's audio is started by someone else";
    // SDL's file-writing driver starts, but its device cannot open a file in a missing folder.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/no-such-folder-for-sound/out.raw", 1);
    auto audio = std::make_unique<eng::AudioSystem>(std::string(TR_SOURCE_ASSETS) + "/sound");
    std::string error;
    const bool opened = audio->open(error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_FALSE(opened);
    EXPECT_NE(error.find("no sound device"), std::string::npos) << error;
    // Stopping SDL's audio at the failure waited for its device watcher (ALSA's sleeps 100 ms);
    // it stops when the system goes, and not before.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
