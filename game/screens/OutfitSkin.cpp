#include "game/screens/OutfitSkin.h"

namespace game {

std::optional<std::string> skinForPlayer(std::int32_t player) {
    switch (player) {
    case 1: return "Bo 1";
    case 2: return "Bo 3";
    case 3: return "Bo 2";
    default: return std::nullopt;
    }
}

}  // namespace game
