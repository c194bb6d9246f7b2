#pragma once
// The "properties" member of a map, layer, tileset, tile or object, each value checked against
// the type the editor declared for it.
#include "engine/level/TiledFields.h"
#include "engine/level/TiledProperties.h"

namespace eng {

/// Reads `owner`'s "properties" (absent: none). Faults name the owner and the property.
TiledProperties readTiledProperties(const TiledFields& owner);

/// Parses the editor's colour text: "#AARRGGBB", "#RRGGBB", or "" (unset, transparent).
bool parseTiledColor(const std::string& text, Color& out);

}  // namespace eng
