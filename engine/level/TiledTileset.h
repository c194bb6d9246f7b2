#pragma once
// A tileset of a map: the range of tile ids it owns and what its tiles carry (a type and custom
// properties, e.g. a spring tile). Embedded in the map or read from a .tsj file next to it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/level/TiledProperties.h"

namespace eng {

struct TiledTile {
    int id = 0;             ///< local id inside the tileset (gid − firstgid)
    std::string type;       ///< "type" (editor 1.8) or "class" (1.9), whichever was written
    std::string image;      ///< own image of a tile in an image-collection tileset, as written
    TiledProperties properties;
};

struct TiledTileset {
    std::uint32_t firstGid = 1;
    std::string source;     ///< the .tsj path as written in the map; empty when embedded
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    std::string image;      ///< the atlas image as written (relative to the tileset's file)
    std::vector<TiledTile> tiles;  ///< only tiles that carry something; sorted by id
    TiledProperties properties;

    /// Whether the local id names a tile of this set: below tileCount for an atlas; one of the
    /// listed tiles for an image collection, whose ids may have gaps.
    bool hasTile(std::uint32_t localId) const;
    /// The listed tile of that local id, or null (a plain atlas tile has no entry).
    const TiledTile* tile(std::uint32_t localId) const;
};

}  // namespace eng
