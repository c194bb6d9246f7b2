#pragma once
// Solid tiles of a level become few wide rectangles instead of one box a tile: a box sliding
// along a row of separate tile boxes catches on the seams between them (a false "wall" at each
// seam), while one rectangle across the row has no seams at all. Rows are merged into runs
// first, then runs of equal column and width in the rows below join them.
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/physics/Bounds2D.h"

namespace eng {

/// A rectangle of tiles; row 0 is the top row of the map and rows count downward.
struct TileRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TileRect&) const = default;
};

/// `solid` holds columns x rows flags, row by row from the top. Rectangles come out ordered by
/// their top row, then by column.
std::vector<TileRect> mergeSolidTiles(const std::vector<std::uint8_t>& solid, int columns, int rows);

/// The world box of a rectangle, for a map whose top-left corner is at `topLeft` (y up in the
/// world, rows going down).
Bounds2D tileRectBounds(const TileRect& r, Vec2 topLeft, float tileSize);

}  // namespace eng
