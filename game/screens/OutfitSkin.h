#pragma once
// Which skeleton skin the worn outfit ("Player") names. Every character skeleton of the game
// (levels, main menu, loading screen) takes this skin and is rebuilt with it.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class Runtime;
class Skeleton;
}  // namespace eng

namespace game {

/// 1 → "Bo 1", 2 → "Bo 3", 3 → "Bo 2" (2 and 3 cross over on purpose). Any other value names
/// no skin: the skeleton keeps the skin it already has.
std::optional<std::string> skinForPlayer(std::int32_t player);

/// Rebuilds `skin` with the skin of the stored "Player" (left as it is for a value that names
/// none, a null skeleton or a runtime without a store). True when it was rebuilt.
bool dressInWornOutfit(eng::Skeleton* skin, const eng::Runtime& runtime);

}  // namespace game
