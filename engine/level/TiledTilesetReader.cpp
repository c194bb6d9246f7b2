/*
 * Turns one tileset entry of a map into a TiledTileset, either from the entry itself or from the
 * JSON file its source names. Both ways go through readBody, which fills the image and the tile
 * count before the tile list, because the list is checked against them. The first tile id and the
 * source path come from the map's entry in both cases. Each fault is raised through the
 * TiledFields of the JSON being read, so it names the file and the place it came from.
 */
#include "engine/level/TiledTilesetReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/level/LevelPath.h"
#include "engine/level/TiledFields.h"
#include "engine/level/TiledPropertyReader.h"

namespace eng {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    // The length test comes first: for a text shorter than the tail the unsigned subtraction would
    // wrap to a huge position, and compare would throw.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

void readTiles(const TiledFields& f, TiledTileset& ts) {
    const nlohmann::json* list = f.optionalArray("tiles");
    if (!list) return;
    ts.tiles.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The same element gets two readers: until its id is known a fault can only give its
        // position, counted from 1; afterwards `t` names it by id.
        const TiledFields anon((*list)[i], f.file(), f.where() + ": tile #" + std::to_string(i + 1));
        TiledTile tile;
        // The upper limit is what keeps the cast to int from losing anything.
        tile.id = static_cast<int>(anon.integer("id", 0, std::numeric_limits<std::int32_t>::max()));
        const TiledFields t((*list)[i], f.file(), f.where() + ": tile " + std::to_string(tile.id));
        // An atlas has exactly tilecount tiles; an image collection numbers its own.
        if (!ts.image.empty() && tile.id >= ts.tileCount) {
            // Ids count from 0, so with a tilecount of 4 the ids 0 to 3 pass and 4 is refused.
            t.fail("lies outside the tileset's " + std::to_string(ts.tileCount) + " tiles");
        }
        const std::string type = t.text("type", "");
        const std::string cls = t.text("class", "");
        // One name alone is fine, and so are two equal ones; only two different non-empty names
        // conflict.
        if (!type.empty() && !cls.empty() && type != cls) {
            t.fail("has the type " + TiledFields::quote(type) + " and the class " + TiledFields::quote(cls) + "; give it one");
        }
        tile.type = type.empty() ? cls : type;
        tile.image = t.text("image", "");
        tile.properties = readTiledProperties(t);
        ts.tiles.push_back(std::move(tile));
    }
    // The file may list its tiles in any order. Sorting serves the binary search in
    // TiledTileset::tile, and it puts equal ids side by side, so comparing neighbours below finds
    // every duplicate.
    std::sort(ts.tiles.begin(), ts.tiles.end(), [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < ts.tiles.size(); ++i) {
        if (ts.tiles[i].id == ts.tiles[i - 1].id) f.fail("tile " + std::to_string(ts.tiles[i].id) + " is listed twice");
    }
}

// The members an embedded tileset and a .tsj file share.
void readBody(const TiledFields& f, TiledTileset& ts) {
    const std::string kind = f.text("type", "tileset");
    if (kind != "tileset") f.fail("member \"type\" is " + TiledFields::quote(kind) + "; this is not a tileset");
    ts.name = f.text("name", "");
    ts.tileWidth = static_cast<int>(f.integer("tilewidth", 1, kMaxTilePx));
    ts.tileHeight = static_cast<int>(f.integer("tileheight", 1, kMaxTilePx));
    ts.tileCount = static_cast<int>(f.integer("tilecount", 0, kMaxTilesetTiles));
    ts.columns = static_cast<int>(f.integer("columns", 0, kMaxTilesetTiles, 0));
    ts.image = f.text("image", "");
    readTiles(f, ts);
    ts.properties = readTiledProperties(f);
}

}  // namespace

TiledTileset readTiledTileset(const nlohmann::json& j, const std::string& mapFile, std::size_t index,
                              const TiledLoadOptions& options) {
    const TiledFields f(j, mapFile, "tileset #" + std::to_string(index + 1));
    TiledTileset ts;
    ts.firstGid = static_cast<std::uint32_t>(f.integer("firstgid", 1, ~TiledMap::kGidFlagMask));
    if (!f.find("source")) {
        readBody(f, ts);
    } else {
        ts.source = f.text("source");
        if (!endsWith(ts.source, ".tsj") && !endsWith(ts.source, ".json")) {
            f.fail("the tileset file " + TiledFields::quote(ts.source) +
                   " is not JSON; export the tileset as a JSON tileset (.tsj) in the editor");
        }
        std::string path;
        std::string why;
        // The source is resolved against the map file, not the working directory; `path` then
        // serves both for reading and as the file name in later faults.
        if (!resolveLevelPath(options.levelsRoot, mapFile, ts.source, path, why)) {
            f.fail("the tileset file " + TiledFields::quote(ts.source) + " is refused: " + why);
        }
        std::string text;
        // A reader given in the options takes the place of readLevelFile; either one reports
        // failure by returning false, with the reason in `why`.
        const bool read = options.readFile ? options.readFile(path, text, why) : readLevelFile(path, text, why);
        if (!read) f.fail("the tileset file " + TiledFields::quote(ts.source) + " cannot be read: " + why);
        const nlohmann::json root = TiledFields::parseText(text, path);
        // The body is read under the tileset file's own path, so its faults point there and not at
        // the map.
        readBody(TiledFields(root, path, "tileset"), ts);
    }
    if (static_cast<std::uint64_t>(ts.firstGid) + static_cast<std::uint64_t>(ts.tileCount) > TiledMap::kGidFlagMask) {
        f.fail("its tile ids run into the flip flags (firstgid + tilecount is too large)");
    }
    return ts;
}

}  // namespace eng
