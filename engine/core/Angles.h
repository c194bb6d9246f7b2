#pragma once
// The one conversion between degrees and radians. Scenes, transforms and the physics world's
// public face speak degrees; the maths library and Box2D speak radians, so the edge converts
// with these. The float forms are the double values rounded once, so every layer that converts
// gets the same bits.
#include <numbers>

namespace eng {

/// Radians in one degree.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
/// Degrees in one radian.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr float kRadiansPerDegreeF = static_cast<float>(kRadiansPerDegree);
inline constexpr float kDegreesPerRadianF = static_cast<float>(kDegreesPerRadian);

}  // namespace eng
