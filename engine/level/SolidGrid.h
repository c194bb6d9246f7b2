#pragma once
// Which cells of a tile layer hold a tile, in world cell coordinates: cell (x, y) covers the world
// square [x, x + 1] x [y, y + 1], so row 0 is the map's bottom row. This is what the physics side
// merges into rectangle colliders.
#include <cstddef>
#include <vector>

namespace eng {

struct SolidGrid {
    int width = 0;
    int height = 0;
    std::vector<bool> cells;  ///< row-major from the bottom row: index y * width + x

    /// False outside the grid, so neighbour tests need no bounds checks.
    bool at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

}  // namespace eng
