#pragma once
// One object of an object layer, in the editor's own terms: pixels, y down, origin at the map's
// top-left. TiledCoords turns it into world units.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/level/TiledProperties.h"

namespace eng {

enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;
    std::string name;
    /// The editor 1.8 writes the object's type as "type", 1.9 as "class"; both are read and at
    /// most one may be non-empty. kind() is the one to use.
    std::string type;
    std::string cls;
    TiledShape shape = TiledShape::Rectangle;
    double x = 0.0;          ///< px; the top-left corner, or the bottom-left for a tile object
    double y = 0.0;
    double width = 0.0;      ///< px
    double height = 0.0;
    double rotation = 0.0;   ///< degrees, clockwise on screen, about (x, y)
    bool visible = true;
    std::vector<Vec2> points;   ///< polygon or polyline, px, relative to (x, y)
    std::uint32_t gid = 0;      ///< tile objects: the tile, flip flags removed
    std::uint8_t flipFlags = 0; ///< the top four bits of the written gid, shifted down
    TiledProperties properties;

    const std::string& kind() const { return type.empty() ? cls : type; }
};

}  // namespace eng
