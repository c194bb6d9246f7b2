/*
 * Answers lookups on a loaded map: a gid leads to its tileset and from there to a listed tile, an
 * id or a name to an object or layer. The gid search is binary, so tilesets must stay sorted by
 * firstGid; the searches by id or name scan and return the first match. The pointers lead into the
 * map's own vectors and last only as long as those stay unchanged.
 */
#include "engine/level/TiledMap.h"

#include <algorithm>

namespace eng {

TiledCoords TiledMap::coords() const {
    return TiledCoords(static_cast<double>(tileWidth), static_cast<double>(height) * tileHeight);
}

const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    if (gid == 0) return nullptr;
    // The owner is the set with the largest firstGid not above the gid, if its range holds it.
    auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                                  [](std::uint32_t g, const TiledTileset& ts) { return g < ts.firstGid; });
    if (after == tilesets.begin()) return nullptr;
    const TiledTileset& owner = *(after - 1);
    // With sets starting at 1 and 101, gid 105 picks the second and asks it for local tile 4.
    return owner.hasTile(gid - owner.firstGid) ? &owner : nullptr;
}

const TiledTile* TiledMap::tile(std::uint32_t gid) const {
    const TiledTileset* ts = tilesetFor(gid);
    return ts ? ts->tile(gid - ts->firstGid) : nullptr;
}

const TiledObject* TiledMap::findObject(int id) const {
    for (const auto& layer : objectLayers) {
        for (const auto& o : layer.objects) {
            if (o.id == id) return &o;
        }
    }
    return nullptr;
}

const TiledTileLayer* TiledMap::findTileLayer(const std::string& name) const {
    for (const auto& l : tileLayers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

const TiledObjectLayer* TiledMap::findObjectLayer(const std::string& name) const {
    for (const auto& l : objectLayers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

}  // namespace eng
