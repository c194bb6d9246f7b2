#pragma once
// The two layer kinds a level uses. Group layers are flattened into these (their members keep
// their own names; `order` keeps the drawing order across both lists); image layers are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/level/SolidGrid.h"
#include "engine/level/TiledObject.h"
#include "engine/level/TiledProperties.h"

namespace eng {

struct TiledTileLayer {
    int id = 0;
    std::string name;
    int order = 0;       ///< position among all layers, bottom first
    int width = 0;       ///< tiles; always the map's size
    int height = 0;
    bool visible = true; ///< false also when a group holding it is hidden
    /// Row-major from the top row, as the editor writes it; 0 is empty, flip flags removed.
    std::vector<std::uint32_t> gids;
    /// The top four bits of each written gid, shifted down (horizontal flip is 8).
    std::vector<std::uint8_t> flipFlags;
    TiledProperties properties;

    /// The layer's "solid" property (the reader refuses a "solid" that is not a bool).
    bool solid() const;
    /// The layer's "tag" property, e.g. "Ground"; empty when absent.
    std::string tag() const;
    /// The tile at column x, row y counted from the top (the editor's view); 0 outside.
    std::uint32_t gidAt(int x, int row) const;
    /// Non-empty cells, in the editor's row order (see SolidGrid).
    SolidGrid solidGrid() const;
};

struct TiledObjectLayer {
    int id = 0;
    std::string name;
    int order = 0;
    bool visible = true;
    std::vector<TiledObject> objects;
    TiledProperties properties;
};

}  // namespace eng
