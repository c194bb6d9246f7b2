/*
 * Builds one object from its JSON: first the id, then names, geometry and shape, and last the
 * custom properties. Each step refuses bad input on the spot, so an object that is returned has
 * passed every check that needs no knowledge of the rest of the map. Whether its gid belongs to a
 * tileset is left to the caller.
 */
#include "engine/level/TiledObjectReader.h"

#include <cstdint>
#include <limits>

#include "engine/level/TiledFields.h"
#include "engine/level/TiledMap.h"
#include "engine/level/TiledPropertyReader.h"

namespace eng {

namespace {

// The point count is checked before anything is reserved, which bounds the memory one outline can
// take.
std::vector<Vec2> readOutline(const TiledFields& f, const char* key, std::size_t minimum) {
    const nlohmann::json& list = f.array(key);
    if (list.size() < minimum || list.size() > kMaxOutlinePoints) {
        f.fail(std::string("member \"") + key + "\" has " + std::to_string(list.size()) + " points; it needs " +
               std::to_string(minimum) + " to " + std::to_string(kMaxOutlinePoints));
    }
    std::vector<Vec2> points;
    points.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TiledFields p(list[i], f.file(), f.where() + ": " + key + " point #" + std::to_string(i + 1));
        points.emplace_back(static_cast<float>(p.number("x")), static_cast<float>(p.number("y")));
    }
    return points;
}

// `seen` carries the shape found so far from call to call; null means none yet. A second shape is
// therefore refused with both names in the message instead of silently replacing the first.
void setShape(const TiledFields& f, TiledObject& o, TiledShape shape, const char* what, const char*& seen) {
    if (seen) f.fail(std::string("is both ") + seen + " and " + what);
    seen = what;
    o.shape = shape;
}

}  // namespace

TiledObject readTiledObject(const nlohmann::json& j, const std::string& file, const std::string& layerWhere,
                            std::size_t index) {
    // Until the id is known, messages can only point at the object by its place, counted from 1.
    const TiledFields anon(j, file, "object #" + std::to_string(index + 1) + " of " + layerWhere);
    if (!anon.find("id")) anon.fail("has no \"id\"; every object needs one (save the level from the editor)");
    TiledObject o;
    o.id = static_cast<int>(anon.integer("id", 1, std::numeric_limits<std::int32_t>::max()));

    const TiledFields f(j, file, "object " + std::to_string(o.id) + " in " + layerWhere);
    if (f.find("template")) {
        f.fail("comes from the object template " + TiledFields::quote(f.text("template", "")) +
               ", which levels do not read; detach it in the editor");
    }
    o.name = f.text("name", "");
    o.type = f.text("type", "");
    o.cls = f.text("class", "");
    if (!o.type.empty() && !o.cls.empty() && o.type != o.cls) {
        f.fail("has the type " + TiledFields::quote(o.type) + " and the class " + TiledFields::quote(o.cls) +
               "; give it one");
    }
    o.x = f.number("x");
    o.y = f.number("y");
    o.width = f.number("width", 0.0);
    o.height = f.number("height", 0.0);
    if (o.width < 0.0 || o.height < 0.0) f.fail("has a negative size");
    o.rotation = f.number("rotation", 0.0);
    o.visible = f.boolean("visible", true);

    // When none of the members below is present, the shape stays the Rectangle that TiledObject
    // starts with.
    const char* seen = nullptr;
    if (f.boolean("point", false)) setShape(f, o, TiledShape::Point, "a point", seen);
    if (f.boolean("ellipse", false)) setShape(f, o, TiledShape::Ellipse, "an ellipse", seen);
    if (f.find("polygon")) {
        setShape(f, o, TiledShape::Polygon, "a polygon", seen);
        o.points = readOutline(f, "polygon", 3);
    }
    if (f.find("polyline")) {
        setShape(f, o, TiledShape::Polyline, "a polyline", seen);
        o.points = readOutline(f, "polyline", 2);
    }
    if (f.find("text")) setShape(f, o, TiledShape::Text, "a text", seen);
    if (f.find("gid")) {
        setShape(f, o, TiledShape::Tile, "a tile", seen);
        const auto raw = static_cast<std::uint32_t>(f.integer("gid", 0, std::numeric_limits<std::uint32_t>::max()));
        // A written 0x80000005 gives gid 5 and flipFlags 8. Zero is tested after masking, so
        // 0x80000000, flags without a tile, is refused too.
        o.gid = raw & ~TiledMap::kGidFlagMask;
        o.flipFlags = static_cast<std::uint8_t>(raw >> TiledMap::kGidFlagShift);
        if (o.gid == 0) f.fail("is a tile object without a tile (gid 0)");
    }
    o.properties = readTiledProperties(f);
    return o;
}

}  // namespace eng
