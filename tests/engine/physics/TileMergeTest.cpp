// Solid tiles become the fewest seams: rows into runs, equal runs downward into rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/TileMerge.h"

namespace {

// Draws tile maps as text, '#' for solid, and checks the rectangles they merge into and where
// those lie in the world. The helper flattens the rows one after another and takes the width from
// the first, so there must be at least one row and all must be equally long. Rectangles read as
// column, row, width, height.
std::vector<eng::TileRect> merge(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> solid;
    for (const auto& r : rows)
        for (char c : r) solid.push_back(c == '#');
    return eng::mergeSolidTiles(solid, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
}

TEST(TileMergeTest, RowsThenEqualRunsDownward) {
    using R = eng::TileRect;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<R> expect;
    };
    // Runs join downward only when start and width both match: the pillar's two rows become one 1
    // x 2 rectangle, but the wider ground below starts its own.
    const Case cases[] = {
        {"empty", {"....", "...."}, {}},
        {"one row", {"######"}, {R{0, 0, 6, 1}}},
        {"block", {"###", "###", "###"}, {R{0, 0, 3, 3}}},
        {"two runs in a row", {"##..###"}, {R{0, 0, 2, 1}, R{4, 0, 3, 1}}},
        {"ledge over wider ground", {"..##..", "######"}, {R{2, 0, 2, 1}, R{0, 1, 6, 1}}},
        {"pillar on ground", {"#...", "#...", "####"}, {R{0, 0, 1, 2}, R{0, 2, 4, 1}}},
        {"gap closes the rectangle", {"##", "..", "##"}, {R{0, 0, 2, 1}, R{0, 2, 2, 1}}},
        {"wall columns", {"#..#", "#..#"}, {R{0, 0, 1, 2}, R{3, 0, 1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(merge(c.rows), c.expect);
    }
}

TEST(TileMergeTest, ShortDataAndBadSizesGiveNoTiles) {
    EXPECT_TRUE(eng::mergeSolidTiles({1, 1}, 0, 3).empty());
    // Two values for a row of four: the missing tiles count as empty.
    EXPECT_EQ(eng::mergeSolidTiles({1, 1}, 4, 1), (std::vector<eng::TileRect>{{0, 0, 2, 1}}));
}

TEST(TileMergeTest, WorldBoundsHaveRowsGoingDown) {
    // Row 1 puts the top at 5 - 1 = 4, and two rows down give 2.
    eng::Bounds2D b = eng::tileRectBounds({2, 1, 3, 2}, {-10.0f, 5.0f}, 1.0f);
    EXPECT_EQ(b.min, (eng::Vec2{-8.0f, 2.0f}));
    EXPECT_EQ(b.max, (eng::Vec2{-5.0f, 4.0f}));
}

}  // namespace
