#pragma once
// Which skeleton skin the worn outfit ("Player") names. Every character skeleton of the game
// (levels, main menu, loading screen) takes this skin and is rebuilt with it.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// 1 → "Bo 1", 2 → "Bo 3", 3 → "Bo 2" (2 and 3 cross over on purpose). Any other value names
/// no skin: the skeleton keeps the skin it already has.
std::optional<std::string> skinForPlayer(std::int32_t player);

}  // namespace game
