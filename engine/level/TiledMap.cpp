#include "engine/level/TiledMap.h"

namespace eng {

TiledCoords TiledMap::coords() const {
    return TiledCoords(static_cast<double>(tileWidth), static_cast<double>(height) * tileHeight);
}

const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    if (gid == 0) return nullptr;
    // The owner is the set with the largest firstGid not above the gid, if its range holds it.
    const TiledTileset* owner = nullptr;
    for (const auto& ts : tilesets) {
        if (ts.firstGid > gid) break;
        owner = &ts;
    }
    if (!owner || !owner->hasTile(gid - owner->firstGid)) return nullptr;
    return owner;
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
