/*
 * Resolves anchors, pivot and offsets into a rectangle, using only the parent's rectangle.
 */
#include "engine/ui/UIRect.h"

namespace eng {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

CanvasRect UIRect::place(const CanvasRect& parent) const {
    Vec2 boxMin = lerp(parent.min, parent.max, anchorMin);
    Vec2 boxMax = lerp(parent.min, parent.max, anchorMax);
    Vec2 size = (boxMax - boxMin) + sizeDelta;
    Vec2 pivotAt = lerp(boxMin, boxMax, pivot) + anchoredPosition;
    // With default fields on the whole canvas, the pivot lands at (640, 360) and the corner at
    // (590, 310).
    Vec2 topLeft{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y};
    return {topLeft, topLeft + size};
}

}  // namespace eng
