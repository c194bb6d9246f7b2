#include "engine/level/TiledCoords.h"

#include <cmath>

#include "engine/core/Angles.h"

namespace eng {

TiledCoords::TiledCoords(double pixelsPerUnit, double mapHeightPx)
    : ppu_(pixelsPerUnit > 0.0 ? pixelsPerUnit : 1.0), heightPx_(mapHeightPx) {}

Vec2 TiledCoords::toWorld(double px, double py) const {
    return {static_cast<float>(px / ppu_), static_cast<float>((heightPx_ - py) / ppu_)};
}

Vec2 TiledCoords::toWorldOffset(double dx, double dy) const {
    return {static_cast<float>(dx / ppu_), static_cast<float>(-dy / ppu_)};
}

ObjectPlacement TiledCoords::place(const TiledObject& o) const {
    ObjectPlacement p;
    p.rotation = toWorldAngle(o.rotation);
    p.size = {static_cast<float>(o.width / ppu_), static_cast<float>(o.height / ppu_)};

    // The box's centre relative to the object's origin, in editor pixels before rotation. Tile
    // objects hang their box up from the origin (bottom-left); the others down from it (top-left).
    double cx = 0.0;
    double cy = 0.0;
    switch (o.shape) {
        case TiledShape::Rectangle:
        case TiledShape::Ellipse:
        case TiledShape::Text: cx = o.width / 2.0; cy = o.height / 2.0; break;
        case TiledShape::Tile: cx = o.width / 2.0; cy = -o.height / 2.0; break;
        case TiledShape::Point:
        case TiledShape::Polygon:
        case TiledShape::Polyline: break;
    }
    // In y-down pixels the standard rotation matrix turns clockwise on screen, as the editor does.
    const double rad = o.rotation * kRadiansPerDegree;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    p.position = toWorld(o.x + c * cx - s * cy, o.y + s * cx + c * cy);

    p.points.reserve(o.points.size());
    for (const Vec2& q : o.points) p.points.push_back(toWorldOffset(q.x, q.y));
    return p;
}

}  // namespace eng
