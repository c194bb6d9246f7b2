/*
 * Turns a grid of solid flags into rectangles in one pass from the top row down, and converts a
 * rectangle to world coordinates. Each row is cut into runs, and a run either extends an open
 * rectangle of the same column and width or starts a new one.
 */
#include "engine/physics/TileMerge.h"

#include <algorithm>
#include <cstddef>

namespace eng {

std::vector<TileRect> mergeSolidTiles(const std::vector<std::uint8_t>& solid, int columns, int rows) {
    std::vector<TileRect> done;
    if (columns <= 0 || rows <= 0) return done;
    std::vector<TileRect> open;  // rectangles that reached the previous row
    for (int row = 0; row < rows; ++row) {
        std::vector<TileRect> next;
        for (int col = 0; col < columns;) {
            auto at = [&](int c) {
                size_t i = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(c);
                // Flags missing from a short `solid` count as empty.
                return i < solid.size() && solid[i] != 0;
            };
            if (!at(col)) {
                ++col;
                continue;
            }
            int start = col;
            while (col < columns && at(col)) ++col;
            int width = col - start;
            auto above = std::find_if(open.begin(), open.end(), [&](const TileRect& r) {
                return r.column == start && r.width == width;
            });
            if (above != open.end()) {
                TileRect grown = *above;
                ++grown.height;
                // Removing the match leaves in `open` just the rectangles that ended above this
                // row.
                open.erase(above);
                next.push_back(grown);
            } else {
                next.push_back({start, row, width, 1});
            }
        }
        // Whatever did not continue into this row is finished.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Rectangles are collected in the order they end, not the order they start, hence the sort.
    std::sort(done.begin(), done.end(), [](const TileRect& a, const TileRect& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return done;
}

Bounds2D tileRectBounds(const TileRect& r, Vec2 topLeft, float tileSize) {
    Bounds2D b;
    // With topLeft.y 10, tileSize 1, row 2 and height 3, y runs from 5 to 8.
    b.min = {topLeft.x + static_cast<float>(r.column) * tileSize,
             topLeft.y - static_cast<float>(r.row + r.height) * tileSize};
    b.max = {topLeft.x + static_cast<float>(r.column + r.width) * tileSize,
             topLeft.y - static_cast<float>(r.row) * tileSize};
    return b;
}

}  // namespace eng
