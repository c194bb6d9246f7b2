#pragma once
// The one place where the editor's coordinates become world coordinates.
//
// The editor measures in pixels from the map's top-left corner, y pointing down, and rotates
// objects clockwise (as seen on screen) about their (x, y). The world measures in units from the
// map's bottom-left corner, y pointing up, angles counter-clockwise. One unit is one tile: the
// map's tile width in pixels (64 at the reference resolution). So a pixel point (px, py) lies at
// world (px / tileWidth, (mapHeightPx − py) / tileWidth), and an editor rotation r is world −r.
//
// Where an object sits in the world (`position`):
//   rectangle, ellipse, text: the centre of its box; the editor's (x, y) is the top-left corner;
//   tile object (gid):        the centre of its box; the editor's (x, y) is the bottom-left corner;
//   point:                    the point itself;
//   polygon, polyline:        the editor's (x, y), which its points are relative to.
// `size` is the unrotated box in units, `points` the outline relative to `position` in units with
// y up and without the rotation, so world point = position + rotate(point, rotation).
#include <vector>

#include "engine/core/Vec.h"
#include "engine/level/TiledObject.h"

namespace eng {

struct ObjectPlacement {
    Vec2 position;
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    Vec2 size;
    std::vector<Vec2> points;
};

class TiledCoords {
public:
    TiledCoords(double pixelsPerUnit, double mapHeightPx);

    /// A point in the editor's pixels to world units.
    Vec2 toWorld(double px, double py) const;
    /// A pixel offset (a size or a relative point) to world units, y flipped.
    Vec2 toWorldOffset(double dx, double dy) const;
    /// An editor rotation (clockwise on screen) to a world angle (counter-clockwise).
    static float toWorldAngle(double editorDegrees) { return static_cast<float>(-editorDegrees); }

    ObjectPlacement place(const TiledObject& o) const;

private:
    double ppu_;
    double heightPx_;
};

}  // namespace eng
