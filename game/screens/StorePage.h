#pragma once
// Sending a high rating to the game's page in the platform's store. Every rating prompt goes
// through this one function, which asks the SDK facade the services keep for the run
// (ConstantSdk); without one (a test, a run without the services) it only logs.
namespace game {

/// Opens the game's store page and returns at once (headless runs only log the link).
void RateGame();

}  // namespace game
