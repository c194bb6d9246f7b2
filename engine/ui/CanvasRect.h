#pragma once
// A rectangle on the UI canvas, in reference pixels: origin at the top-left corner, x to the
// right, y down. The canvas is always 1280 x 720 of these pixels, whatever the window size;
// the window shows it letterboxed (see Letterbox.h).
#include "engine/core/Vec.h"

namespace eng {

/// The canvas's reference resolution.
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;

struct CanvasRect {
    Vec2 min;  ///< top-left corner
    Vec2 max;  ///< bottom-right corner

    static constexpr CanvasRect whole() { return {{0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}}; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    /// Half-open, so two buttons that share an edge never both claim a point on it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    constexpr bool operator==(const CanvasRect&) const = default;
};

}  // namespace eng
