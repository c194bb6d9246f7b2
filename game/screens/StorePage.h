#pragma once
// Sending a high rating to the game's page in the platform's store. Every rating prompt goes
// through this one function, so that the page is opened in one place and the way it is opened
// can change without touching the prompts.
#include <string>

namespace game {

/// The game's package in the platform's store.
inline constexpr const char* kGamePackage = "com.tumbleroot.game";

/// The store's app-details link for `package`.
std::string storePageLink(const std::string& package);

/// Opens the game's store page and returns at once (headless runs only log the link).
void RateGame();

}  // namespace game
