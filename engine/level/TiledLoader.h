#pragma once
// Reading a level file. Nothing here throws or crashes on bad input: the result holds either the
// map or one message that names the file, the place (object id, layer, tileset, property) and
// the fault. What is refused:
//   - text that is not JSON, a member missing or of the wrong type, a number out of range;
//   - a map that is not orthogonal, is infinite, has non-square tiles, is larger than
//     kMaxMapTiles on a side or holds more than kMaxMapCells tiles;
//   - tile data that is base64 or compressed (only the CSV layer format is read), or whose
//     length is not width x height, or gids that no tileset holds (flip flags are removed first);
//   - external tilesets that are not JSON (.tsj), have absolute paths or lead outside the levels
//     folder; object templates; "class" properties;
//   - objects without an id, ids used twice, "type" and "class" that disagree, an "object"
//     property pointing at no object, properties whose value does not match their type, a
//     "solid" layer property that is not a bool.
#include <functional>
#include <string>
#include <string_view>

#include "engine/level/TiledMap.h"

namespace eng {

/// The largest map side in tiles, and the largest tile side in pixels.
inline constexpr int kMaxMapTiles = 4096;
inline constexpr int kMaxTilePx = 1024;
/// The most tiles a map may hold (4096 x 256, or 1024 x 1024): such a map loads in about 0.7 s
/// and 110 MB on a desktop, a few seconds on a phone. The largest shipped level holds ~3,000.
inline constexpr long kMaxMapCells = 1L << 20;

struct TiledLoadOptions {
    /// External files must lie inside this folder; empty means the map's own folder.
    std::string levelsRoot;
    /// Reads an external file (a tileset); empty reads it from disk with readLevelFile. A fuzzer
    /// or a test hands in its own.
    std::function<bool(const std::string& path, std::string& text, std::string& why)> readFile;
};

struct TiledMapResult {
    TiledMap map;        ///< meaningful only when ok()
    std::string error;   ///< "<file>: <where>: <what>" when the level cannot be used
    bool ok() const { return error.empty(); }
};

/// Reads and checks the map file at `path`.
TiledMapResult loadTiledMap(const std::string& path, const TiledLoadOptions& options = {});
/// Checks a map given as text; `file` names it in messages and locates its external tilesets.
TiledMapResult parseTiledMap(std::string_view text, const std::string& file, const TiledLoadOptions& options = {});

}  // namespace eng
