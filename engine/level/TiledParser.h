#pragma once
// Turns a map's parsed JSON into a checked TiledMap. Faults throw LevelFault; TiledLoader is the
// boundary that catches them, so use parseTiledMap / loadTiledMap rather than this class.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/level/TiledFields.h"
#include "engine/level/TiledLoader.h"
#include "engine/level/TiledMap.h"

namespace eng {

class TiledParser {
public:
    TiledParser(std::string file, const TiledLoadOptions& options);

    TiledMap parse(const nlohmann::json& root);

    /// Group layers deeper than this are refused (the editor's own levels use one or two).
    static constexpr int kMaxGroupDepth = 8;

private:
    void readLayers(const TiledFields& owner, int depth, bool parentVisible);
    void readTileLayer(const TiledFields& f, bool visible);
    void readObjectLayer(const TiledFields& f, bool visible);
    void readTilesets(const TiledFields& f);
    void checkTiles() const;
    void checkObjectLinks(const TiledProperties& props, const std::string& where) const;

    std::string file_;
    const TiledLoadOptions& options_;
    TiledMap map_;
    int order_ = 0;
    std::unordered_map<int, std::string> objectLayerOf_;  ///< object id → its layer, for messages
};

}  // namespace eng
