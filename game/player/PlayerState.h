#pragma once
// What the character is doing. Stored as an int in scene data (0 to 6). Input moves and jumps
// the character only in `idle` and `run`; `idle` and `run` behave the same and change only
// through PlayerControl's OnIdle/OnRun, never by following the input on their own.
namespace game {

enum class PlayerState {
    wait = 0,     ///< inert: fell into a death box with no hearts left
    idle = 1,     ///< on foot
    run = 2,      ///< on foot (the animation follows the "move" parameter)
    clamp = 3,    ///< stuck to a wall face, gravity off, sliding down
    hit = 4,      ///< knocked back after losing a heart, until the "Hit" clip ends
    jumpout = 5,  ///< flying off a wall after a wall jump, until the "Jump_Out" clip ends
    die = 6,      ///< dead, or the level is won
};

}  // namespace game
