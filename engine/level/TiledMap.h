#pragma once
// A level as the level editor saved it (a .tmj map): finite, orthogonal, square tiles, tile
// data as plain arrays. Read it with loadTiledMap / parseTiledMap (TiledLoader.h), which check
// everything listed there, so code that walks a TiledMap can trust its sizes and ids.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/level/TiledCoords.h"
#include "engine/level/TiledLayers.h"
#include "engine/level/TiledProperties.h"
#include "engine/level/TiledTileset.h"

namespace eng {

class TiledMap {
public:
    /// Flip and rotation flags live in the top four bits of a written gid.
    static constexpr std::uint32_t kGidFlagMask = 0xF0000000u;
    static constexpr int kGidFlagShift = 28;

    std::string file;       ///< the map's path as given to the loader (for messages)
    int width = 0;          ///< tiles
    int height = 0;
    int tileWidth = 0;      ///< px; also the pixels in one world unit
    int tileHeight = 0;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;  ///< sorted by firstGid
    std::vector<TiledTileLayer> tileLayers;
    std::vector<TiledObjectLayer> objectLayers;

    /// The conversion from the editor's pixels to world units for this map.
    TiledCoords coords() const;

    /// The tileset whose range holds the gid (flags already removed), or null for 0 or a gid
    /// no tileset owns.
    const TiledTileset* tilesetFor(std::uint32_t gid) const;
    /// The listed tile (type, properties) of a gid, or null.
    const TiledTile* tile(std::uint32_t gid) const;
    /// The object of that id in any object layer, or null.
    const TiledObject* findObject(int id) const;
    const TiledTileLayer* findTileLayer(const std::string& name) const;
    const TiledObjectLayer* findObjectLayer(const std::string& name) const;
};

}  // namespace eng
