#pragma once
// Splits a simple polygon (either winding) into convex pieces of at most kMaxPieceCorners
// corners each, counter-clockwise, so the physics world can take each as one shape. Repeated
// points are dropped; a polygon with no area gives no pieces.
#include <vector>

#include "engine/core/Vec.h"

namespace eng {

/// The most corners one physics shape can have.
inline constexpr int kMaxPieceCorners = 8;

void splitConvex(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& pieces);

/// Twice the signed area: positive for counter-clockwise outlines.
float signedArea2(const std::vector<Vec2>& polygon);
bool isConvex(const std::vector<Vec2>& ccwPolygon);

}  // namespace eng
