/*
 * Fits the canvas into a window with one uniform scale; both conversions share that scale and the
 * viewport's corner, which makes them inverses.
 */
#include "engine/ui/Letterbox.h"

#include <algorithm>

namespace eng {
namespace {

float fitScale(Vec2 windowSize) {
    // The smaller ratio lets both sides fit: 1920 x 1200 gives min(1.5, 1.67) = 1.5.
    return std::min(windowSize.x / kCanvasWidth, windowSize.y / kCanvasHeight);
}

bool hasArea(Vec2 windowSize) { return windowSize.x > 0.0f && windowSize.y > 0.0f; }

}  // namespace

CanvasRect letterboxViewport(Vec2 windowSize) {
    if (!hasArea(windowSize)) return {};
    float s = fitScale(windowSize);
    Vec2 shown{kCanvasWidth * s, kCanvasHeight * s};
    // Splits the leftover evenly: 1920 x 1080 shown in 1920 x 1200 starts at (0, 60).
    Vec2 offset = (windowSize - shown) * 0.5f;
    return {offset, offset + shown};
}

Vec2 windowToCanvas(Vec2 windowPixel, Vec2 windowSize) {
    if (!hasArea(windowSize)) return {-1.0f, -1.0f};
    CanvasRect view = letterboxViewport(windowSize);
    return (windowPixel - view.min) / fitScale(windowSize);
}

Vec2 canvasToWindow(Vec2 canvasPos, Vec2 windowSize) {
    if (!hasArea(windowSize)) return {};
    CanvasRect view = letterboxViewport(windowSize);
    return view.min + canvasPos * fitScale(windowSize);
}

}  // namespace eng
