/*
 * Maps the stored outfit number to a skin name and applies it to a skeleton.
 */
#include "game/screens/OutfitSkin.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/SavedState.h"

namespace game {

std::optional<std::string> skinForPlayer(std::int32_t player) {
    switch (player) {
    case 1: return "Bo 1";
    case 2: return "Bo 3";
    case 3: return "Bo 2";
    default: return std::nullopt;
    }
}

bool dressInWornOutfit(eng::Skeleton* skin, const eng::Runtime& runtime) {
    const auto* store = runtime.get<eng::PreferencesStore>();
    if (!skin || !store) return false;
    auto name = skinForPlayer(readInt(*store, SaveKeys::kPlayer));
    // An unknown number stops before setSkin, so the skeleton is not touched; otherwise the result
    // is setSkin's own answer.
    return name && skin->setSkin(*name);
}

}  // namespace game
