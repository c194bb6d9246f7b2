#pragma once
// The window shows the 1280 x 720 canvas as large as it fits, centred, with bars above and
// below (a taller window) or left and right (a wider one). These helpers convert between window
// pixels and canvas reference pixels; the app uses them for mouse and touch positions.
#include "engine/core/Vec.h"
#include "engine/ui/CanvasRect.h"

namespace eng {

/// Where the canvas lies in a window of `windowSize` pixels (min/max in window pixels).
CanvasRect letterboxViewport(Vec2 windowSize);

/// A window pixel as a canvas position. Points in the bars come back outside 0..1280 x 0..720
/// as they are, so they hit nothing; a window without area maps everything to (-1, -1).
Vec2 windowToCanvas(Vec2 windowPixel, Vec2 windowSize);

/// A canvas position as a window pixel (the inverse of windowToCanvas).
Vec2 canvasToWindow(Vec2 canvasPos, Vec2 windowSize);

}  // namespace eng
