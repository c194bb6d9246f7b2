/*
 * Walks a map's JSON once and fills map_, then checks what can only be judged with the whole map
 * in hand. The header and its size limits come first, then the tilesets, then the layers, which
 * recurse through groups and share one running draw order. While objects are read, objectLayerOf_
 * collects their ids; it exposes duplicates at once and later settles whether object properties
 * point at something real. The first fault throws and ends the parse.
 */
#include "engine/level/TiledParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/JsonLimits.h"
#include "engine/level/TiledObjectReader.h"
#include "engine/level/TiledPropertyReader.h"
#include "engine/level/TiledTilesetReader.h"

namespace eng {

namespace {

// An unnamed layer is named by its place in its own list, counted from 1.
std::string layerWhere(const std::string& name, std::size_t index) {
    return name.empty() ? "layer #" + std::to_string(index + 1) : "layer " + TiledFields::quote(name);
}

}  // namespace

TiledParser::TiledParser(std::string file, const TiledLoadOptions& options)
    : file_(std::move(file)), options_(options) {}

// Call this once per parser: the result is moved out of map_, while order_ and objectLayerOf_ keep
// what they gathered, so a second call would start from leftovers.
TiledMap TiledParser::parse(const nlohmann::json& root) {
    const TiledFields f(root, file_, "map");
    const std::string kind = f.text("type", "map");
    if (kind != "map") f.fail("member \"type\" is " + TiledFields::quote(kind) + "; this is not a map");
    const std::string orientation = f.text("orientation");
    if (orientation != "orthogonal") {
        f.fail("the orientation is " + TiledFields::quote(orientation) + "; levels must be \"orthogonal\"");
    }
    if (f.boolean("infinite")) f.fail("the map is infinite; untick Infinite in the map's properties");
    map_.file = file_;
    map_.width = static_cast<int>(f.integer("width", 1, kMaxMapTiles));
    map_.height = static_cast<int>(f.integer("height", 1, kMaxMapTiles));
    // The side limits alone would let 4096 x 4096 through, which is 16 times kMaxMapCells.
    // Refusing it here, before any layer is read, also caps what each tile layer allocates.
    if (static_cast<long>(map_.width) * map_.height > kMaxMapCells) {
        f.fail("the map is " + std::to_string(map_.width) + " x " + std::to_string(map_.height) +
               " tiles; a level holds at most " + std::to_string(kMaxMapCells) + " tiles (4096 x 256, 1024 x 1024)");
    }
    map_.tileWidth = static_cast<int>(f.integer("tilewidth", 1, kMaxTilePx));
    map_.tileHeight = static_cast<int>(f.integer("tileheight", 1, kMaxTilePx));
    if (map_.tileWidth != map_.tileHeight) {
        f.fail("the tiles are " + std::to_string(map_.tileWidth) + " x " + std::to_string(map_.tileHeight) +
               " px; a tile is one world unit each way, so tiles must be square");
    }
    map_.properties = readTiledProperties(f);
    readTilesets(f);
    readLayers(f, 0, true);
    // These checks wait until all layers are read, because a property may point at an object that
    // appears later in the file.
    checkTiles();
    checkObjectLinks(map_.properties, "map");
    for (const auto& layer : map_.objectLayers) {
        for (const auto& o : layer.objects) {
            checkObjectLinks(o.properties, "object " + std::to_string(o.id) + " in layer " + TiledFields::quote(layer.name));
        }
    }
    return std::move(map_);
}

void TiledParser::readTilesets(const TiledFields& f) {
    const nlohmann::json* list = f.optionalArray("tilesets");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) map_.tilesets.push_back(readTiledTileset((*list)[i], file_, i, options_));
    // TiledMap::tilesetFor searches by halves and needs this order. Sorting comes after reading,
    // so the index handed to the tileset reader is still the place in the file.
    std::sort(map_.tilesets.begin(), map_.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    // After sorting, equal firstGids are neighbours, so comparing each set with the one before
    // finds every duplicate. Two sets with the same start would leave the owner of a gid
    // ambiguous.
    for (std::size_t i = 1; i < map_.tilesets.size(); ++i) {
        if (map_.tilesets[i].firstGid == map_.tilesets[i - 1].firstGid) {
            f.fail("two tilesets start at firstgid " + std::to_string(map_.tilesets[i].firstGid));
        }
    }
}

// Groups are flattened: their children land in the same two lists as top-level layers, in the
// order of a depth-first walk. What survives of a group is its visibility, since a layer counts as
// visible only if all groups around it are.
void TiledParser::readLayers(const TiledFields& owner, int depth, bool parentVisible) {
    const nlohmann::json& list = owner.array("layers");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // This first reader exists only to fetch the name; from then on messages use the name
        // through `f`.
        const TiledFields anon(list[i], file_, owner.where() == "map" ? "layer #" + std::to_string(i + 1)
                                                                       : owner.where() + ": layer #" + std::to_string(i + 1));
        const std::string name = anon.text("name", "");
        const TiledFields f(list[i], file_, layerWhere(name, i));
        const std::string type = f.text("type");
        const bool visible = parentVisible && f.boolean("visible", true);
        if (type == "tilelayer") {
            readTileLayer(f, visible);
        } else if (type == "objectgroup") {
            readObjectLayer(f, visible);
        } else if (type == "group") {
            // Top-level layers have depth 0, so eight groups inside one another are read and a
            // ninth is refused. This also bounds the recursion.
            if (depth >= kMaxGroupDepth) f.fail("groups are nested deeper than " + std::to_string(kMaxGroupDepth));
            readLayers(f, depth + 1, visible);
        } else if (type == "imagelayer") {
            // The number is still used up so that order reflects the place among all layers: a
            // tile layer, a picture and an object layer get 0, nothing and 2.
            ++order_;  // pictures only; nothing in the game is built from them
        } else {
            f.fail("has the unknown layer type " + TiledFields::quote(type));
        }
    }
}

// The storage format is checked before the cells, so a level saved in another format gets advice
// on which editor setting to change rather than a complaint about its data.
void TiledParser::readTileLayer(const TiledFields& f, bool visible) {
    if (f.find("chunks")) f.fail("is stored in chunks, which only infinite maps use");
    const std::string encoding = f.text("encoding", "csv");
    if (encoding == "base64") {
        f.fail("stores its tiles as base64; set Tile Layer Format to CSV in the map's properties");
    }
    if (encoding != "csv") f.fail("has the unknown encoding " + TiledFields::quote(encoding) + "; use CSV");
    const std::string compression = f.text("compression", "");
    if (!compression.empty()) {
        f.fail("is compressed (" + TiledFields::quote(compression) + "); set Tile Layer Format to CSV in the map's properties");
    }
    TiledTileLayer layer;
    layer.id = static_cast<int>(f.integer("id", 0, std::numeric_limits<std::int32_t>::max(), 0));
    layer.name = f.text("name", "");
    layer.order = order_++;
    layer.visible = visible;
    layer.width = static_cast<int>(f.integer("width", 1, kMaxMapTiles));
    layer.height = static_cast<int>(f.integer("height", 1, kMaxMapTiles));
    // With every layer the same size as the map, one index, row * width + column, means the same
    // tile in each of them.
    if (layer.width != map_.width || layer.height != map_.height) {
        f.fail("is " + std::to_string(layer.width) + " x " + std::to_string(layer.height) + " tiles but the map is " +
               std::to_string(map_.width) + " x " + std::to_string(map_.height));
    }
    const nlohmann::json* data = f.find("data");
    // Text here means encoded tiles even if no encoding was declared, so it is caught before
    // array() asks for a list.
    if (data && data->is_string()) f.fail("holds encoded tile data; set Tile Layer Format to CSV in the map's properties");
    const nlohmann::json& cells = f.array("data");
    const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    if (cells.size() != count) {
        f.fail("member \"data\" has " + std::to_string(cells.size()) + " tiles; " + std::to_string(layer.width) + " x " +
               std::to_string(layer.height) + " needs " + std::to_string(count));
    }
    layer.gids.resize(count);
    layer.flipFlags.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t raw = 0;
        // The value is held in 64 bits so that negative or too large numbers are seen before the
        // cast could wrap them. In a layer 10 wide, index 23 is reported as column 3, row 2.
        if (!TiledFields::asInteger(cells[i], raw) || raw < 0 || raw > std::numeric_limits<std::uint32_t>::max()) {
            f.fail("the tile at column " + std::to_string(i % static_cast<std::size_t>(layer.width)) + ", row " +
                   std::to_string(i / static_cast<std::size_t>(layer.width)) + " is " + eng::jsonExcerpt(cells[i]) +
                   "; a tile id is a whole number from 0 to 4294967295");
        }
        const auto gid = static_cast<std::uint32_t>(raw);
        // gids and flipFlags run in parallel, one entry per cell. The flags must come off here,
        // since tilesetFor expects a bare gid; 0 remains for an empty cell.
        layer.gids[i] = gid & ~TiledMap::kGidFlagMask;
        layer.flipFlags[i] = static_cast<std::uint8_t>(gid >> TiledMap::kGidFlagShift);
    }
    layer.properties = readTiledProperties(f);
    // Both properties are optional, but if present they must have the right type.
    if (const TiledProperty* solid = layer.properties.find("solid"); solid && solid->type != TiledPropertyType::Bool) {
        f.fail("property \"solid\" must be a bool, not " + std::string(tiledPropertyTypeName(solid->type)));
    }
    if (const TiledProperty* tag = layer.properties.find("tag"); tag && tag->type != TiledPropertyType::String) {
        f.fail("property \"tag\" must be a string, not " + std::string(tiledPropertyTypeName(tag->type)));
    }
    map_.tileLayers.push_back(std::move(layer));
}

void TiledParser::readObjectLayer(const TiledFields& f, bool visible) {
    TiledObjectLayer layer;
    layer.id = static_cast<int>(f.integer("id", 0, std::numeric_limits<std::int32_t>::max(), 0));
    layer.name = f.text("name", "");
    layer.order = order_++;
    layer.visible = visible;
    layer.properties = readTiledProperties(f);
    const nlohmann::json& list = f.array("objects");
    layer.objects.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        TiledObject o = readTiledObject(list[i], file_, f.where(), i);
        // Ids must be unique across the whole map, not just this layer. emplace leaves an existing
        // entry alone, so on a clash it->second is still the layer of the first object.
        auto [it, fresh] = objectLayerOf_.emplace(o.id, layer.name);
        if (!fresh) {
            throw LevelFault(file_ + ": object " + std::to_string(o.id) + " in " + f.where() +
                             ": its id is also used by an object in layer " + TiledFields::quote(it->second));
        }
        layer.objects.push_back(std::move(o));
    }
    map_.objectLayers.push_back(std::move(layer));
}

// Needs both the sorted tilesets and all layers. The JSON readers are gone by now, so the message
// is put together from the stored layer and the cell index.
void TiledParser::checkTiles() const {
    for (const auto& layer : map_.tileLayers) {
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            const std::uint32_t gid = layer.gids[i];
            if (gid == 0 || map_.tilesetFor(gid)) continue;
            throw LevelFault(file_ + ": layer " + TiledFields::quote(layer.name) + ": the tile at column " +
                             std::to_string(i % static_cast<std::size_t>(layer.width)) + ", row " +
                             std::to_string(i / static_cast<std::size_t>(layer.width)) + " is gid " +
                             std::to_string(gid) + ", which no tileset holds");
        }
    }
    for (const auto& layer : map_.objectLayers) {
        for (const auto& o : layer.objects) {
            // Objects that are not tile objects keep gid 0 and are skipped; a tile object with gid
            // 0 was already refused by its reader.
            if (o.gid == 0 || map_.tilesetFor(o.gid)) continue;
            throw LevelFault(file_ + ": object " + std::to_string(o.id) + " in layer " + TiledFields::quote(layer.name) +
                             ": gid " + std::to_string(o.gid) + " is in no tileset");
        }
    }
}

void TiledParser::checkObjectLinks(const TiledProperties& props, const std::string& where) const {
    for (const auto& p : props.items) {
        if (p.type != TiledPropertyType::Object) continue;
        // std::get relies on the property reader storing an int32 for every Object property;
        // another alternative would throw std::bad_variant_access.
        const auto id = std::get<std::int32_t>(p.value);
        // 0 means the property points at nothing, which is allowed.
        if (id != 0 && !objectLayerOf_.contains(id)) {
            throw LevelFault(file_ + ": " + where + ": property " + TiledFields::quote(p.name) + " points at object " +
                             std::to_string(id) + ", which the map does not have");
        }
    }
}

}  // namespace eng
