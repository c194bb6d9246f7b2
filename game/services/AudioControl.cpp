/*
 * Plays the game's sound cues and registers them by name. A cue in the header hands its own source
 * to `play`, which starts it if the scene assigned one.
 */
#include "game/services/AudioControl.h"

#include "engine/core/Runtime.h"

namespace game {

void AudioControl::awake() {
    // The slot is bound to `Instance`, through which callers reach the cues, so it is claimed at
    // creation.
    slot_.claim(this);
    runtime().time().setTargetFrameRate(kTargetFrameRate);
}

void AudioControl::play(eng::AudioSource* source) {
    // A scene that leaves a cue without a source stays silent for it.
    if (source) source->play();
}

// The strings are written by hand: a new sound needs a field line for its source and an op line
// for its cue.
void AudioControl::describe(eng::TypeBuilder<AudioControl>& t) {
    t.field("bg", &AudioControl::bg)
        .field("jump", &AudioControl::jump)
        .field("doubleJump", &AudioControl::doubleJump)
        .field("killenemy", &AudioControl::killenemy)
        .field("coin", &AudioControl::coin)
        .field("desbox", &AudioControl::desbox)
        .field("fireBall", &AudioControl::fireBall)
        .field("win", &AudioControl::win)
        .field("hit", &AudioControl::hit)
        .field("lose", &AudioControl::lose)
        .field("button", &AudioControl::button)
        .op("Jump", &AudioControl::Jump)
        .op("DoubleJump", &AudioControl::DoubleJump)
        .op("KillEnemy", &AudioControl::KillEnemy)
        .op("Coin", &AudioControl::Coin)
        .op("DesBox", &AudioControl::DesBox)
        .op("FireBall", &AudioControl::FireBall)
        .op("Win", &AudioControl::Win)
        .op("Hit", &AudioControl::Hit)
        .op("Lose", &AudioControl::Lose)
        .op("Button", &AudioControl::Button);
}

}  // namespace game
