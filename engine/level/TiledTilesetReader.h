#pragma once
// A map's tileset entry: embedded, or a "source" .tsj file read relative to the map and kept
// inside the levels folder.
#include <cstddef>
#include <string>

#include "engine/level/TiledLoader.h"
#include "engine/level/TiledTileset.h"

#include <nlohmann/json.hpp>

namespace eng {

TiledTileset readTiledTileset(const nlohmann::json& j, const std::string& mapFile, std::size_t index,
                              const TiledLoadOptions& options);

/// A tileset with more tiles than this is not a level's tileset.
inline constexpr int kMaxTilesetTiles = 1 << 20;

}  // namespace eng
