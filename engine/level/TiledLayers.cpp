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

std::uint32_t TiledTileLayer::gidAt(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) return 0;
    return gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

SolidGrid TiledTileLayer::solidGrid() const {
    SolidGrid grid;
    grid.width = width;
    grid.height = height;
    grid.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    for (int y = 0; y < height; ++y) {
        // World rows count up from the bottom; the editor's rows count down from the top.
        const int row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            grid.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                gidAt(x, row) != 0;
        }
    }
    return grid;
}

}  // namespace eng
