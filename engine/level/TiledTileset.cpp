/*
 * Answers which local ids a tileset has and finds their entries by binary search, so `tiles` must
 * already be sorted by id.
 */
#include "engine/level/TiledTileset.h"

#include <algorithm>

namespace eng {

bool TiledTileset::hasTile(std::uint32_t localId) const {
    if (!image.empty()) return localId < static_cast<std::uint32_t>(tileCount);
    return tile(localId) != nullptr;
}

const TiledTile* TiledTileset::tile(std::uint32_t localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TiledTile& t, std::uint32_t id) { return static_cast<std::uint32_t>(t.id) < id; });
    // The search stops at the first id not below localId: with ids 2 and 5 listed, asking for 3
    // lands on 5 and gives null.
    return it != tiles.end() && static_cast<std::uint32_t>(it->id) == localId ? &*it : nullptr;
}

}  // namespace eng
