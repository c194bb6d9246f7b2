#pragma once
// The one holder of the game's sound effects. Gameplay and screens never touch audio sources:
// they call a cue on AudioControl::Instance and the cue plays its one fixed sound, from the
// start of the clip (a cue called again while its clip plays starts it over; different cues
// overlap). Every field is an audio source the scene assigns; `bg` is background music that the
// scene's own source settings start, and no cue plays or stops it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace game {

class AudioControl : public eng::Component {
public:
    /// Frames per second asked for by every scene that plays sounds, from its creation on.
    static constexpr int kTargetFrameRate = 50;

    static inline AudioControl* Instance = nullptr;

    eng::AudioSource* bg = nullptr;
    eng::AudioSource* jump = nullptr;
    eng::AudioSource* doubleJump = nullptr;
    eng::AudioSource* killenemy = nullptr;
    eng::AudioSource* coin = nullptr;
    eng::AudioSource* desbox = nullptr;
    eng::AudioSource* fireBall = nullptr;
    eng::AudioSource* win = nullptr;
    eng::AudioSource* hit = nullptr;
    eng::AudioSource* lose = nullptr;
    eng::AudioSource* button = nullptr;

    void Jump() { play(jump); }
    void DoubleJump() { play(doubleJump); }
    void KillEnemy() { play(killenemy); }
    void Coin() { play(coin); }
    void DesBox() { play(desbox); }
    void FireBall() { play(fireBall); }
    void Win() { play(win); }
    void Hit() { play(hit); }
    void Lose() { play(lose); }
    void Button() { play(button); }

    void awake() override;

    static void describe(eng::TypeBuilder<AudioControl>& t);

private:
    static void play(eng::AudioSource* source);
    eng::InstanceSlot<AudioControl> slot_{Instance};
};

}  // namespace game
