/*
 * Answers questions about a tile layer from its properties and its row-major gids, where 0 means
 * an empty cell.
 */
#include "engine/level/TiledLayers.h"

#include <cstddef>

namespace eng {

bool TiledTileLayer::solid() const {
    const TiledProperty* p = properties.find("solid", TiledPropertyType::Bool);
    return p && std::get<bool>(p->value);
}

std::string TiledTileLayer::tag() const {
    const TiledProperty* p = properties.find("tag", TiledPropertyType::String);
    return p ? std::get<std::string>(p->value) : std::string();
}

// On a layer 10 wide, column 3 of row 2 is index 23.
std::uint32_t TiledTileLayer::gidAt(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) return 0;
    return gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

// Marks each non-empty cell whether or not solid() is true, so callers must check that themselves.
SolidGrid TiledTileLayer::solidGrid() const {
    SolidGrid grid;
    grid.width = width;
    grid.height = height;
    grid.cells.resize(gids.size());
    for (std::size_t i = 0; i < gids.size(); ++i) grid.cells[i] = gids[i] != 0 ? 1 : 0;
    return grid;
}

}  // namespace eng
