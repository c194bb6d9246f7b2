#pragma once
// Which cells of a tile layer hold a tile, as the physics side's tile merging takes them
// (engine/physics/TileMerge.h): one flag a cell, row by row from the map's top row, as the editor
// draws it. In world units the map's top-left corner is (0, height) and a cell is 1 x 1, so
//   mergeSolidTiles(grid.cells, grid.width, grid.height) and then
//   tileRectBounds(rect, grid.topLeft(), 1.0f)
// give the world boxes of the merged rectangles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"

namespace eng {

struct SolidGrid {
    int width = 0;   ///< columns
    int height = 0;  ///< rows
    std::vector<std::uint8_t> cells;  ///< 1 solid, 0 empty; index row * width + column

    /// False outside the grid, so neighbour tests need no bounds checks.
    bool at(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return false;
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] != 0;
    }
    /// The world position of the grid's top-left corner (the map's bottom-left is the origin).
    Vec2 topLeft() const { return {0.0f, static_cast<float>(height)}; }
};

}  // namespace eng
