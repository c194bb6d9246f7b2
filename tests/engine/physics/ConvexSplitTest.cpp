// Polygon colliders become convex pieces Box2D can take: at most eight corners, no area lost.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/ConvexSplit.h"

namespace {

using eng::Vec2;

TEST(ConvexSplitTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t pieces;  // 0: any number above one
    };
    // A step of 0.314159 is about a twentieth of a full turn, so the points go once round the unit
    // circle. The outline is already convex, and only the corner limit forces a split.
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i)
        circle.push_back({std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
    // The L and the ramp each have one inward corner, (1, 1) and (4, 1), so a single cut leaves
    // two convex pieces.
    const Case cases[] = {
        {"slope triangle", {{0, 0}, {4, 0}, {4, 2}}, 1},
        {"clockwise quad", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 1},
        {"closed with a repeated first point", {{0, 0}, {2, 0}, {2, 1}, {0, 0}}, 1},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
        {"twenty corners", circle, 0},
        {"ramp with a step", {{0, 0}, {6, 0}, {6, 2}, {4, 2}, {4, 1}, {0, 1}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vec2>> pieces;
        eng::splitConvex(c.outline, pieces);
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        } else {
            EXPECT_GT(pieces.size(), 1u);
        }
        float area = 0.0f;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), static_cast<size_t>(eng::kMaxPieceCorners));
            EXPECT_TRUE(eng::isConvex(p));
            // With every piece positive, no piece can cancel another's surplus in the sum.
            EXPECT_GT(eng::signedArea2(p), 0.0f);
            area += eng::signedArea2(p);
        }
        // The clockwise quad's own area is negative while its pieces must be positive, hence the
        // fabs.
        EXPECT_NEAR(area, std::fabs(eng::signedArea2(c.outline)), 1e-4f);
    }
}

TEST(ConvexSplitTest, OutlinesWithoutAreaGiveNothing) {
    // The last two outlines have three points, so counting corners alone would not reject them.
    for (const std::vector<Vec2>& flat : {std::vector<Vec2>{}, std::vector<Vec2>{{0, 0}, {1, 1}},
                                          std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}},
                                          std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}}) {
        std::vector<std::vector<Vec2>> pieces;
        eng::splitConvex(flat, pieces);
        EXPECT_TRUE(pieces.empty());
    }
}

}  // namespace
