// Feeds arbitrary text to the level reader. A refused level is fine; what must never happen is a
// crash, a sanitizer report, an escaped exception, a fault of the reader itself ("internal
// fault"), a message that does not name the file, or an accepted map that breaks the promises
// TiledLoader.h makes to the code that walks it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/level/TiledLoader.h"

namespace {

constexpr const char* kFile = "fuzz.tmj";

// Every external tileset resolves to this one, so inputs that name a .tsj reach the tileset code.
constexpr const char* kTileset =
    R"({"type":"tileset","name":"t","tilewidth":64,"tileheight":64,"tilecount":4,"columns":2,"image":"t.png",)"
    R"("tiles":[{"id":1,"type":"Spring","properties":[{"name":"power","type":"float","value":3}]}]})";

void require(bool ok) {
    if (!ok) std::abort();
}

void checkMap(const eng::TiledMap& map) {
    require(map.width >= 1 && map.width <= eng::kMaxMapTiles);
    require(map.height >= 1 && map.height <= eng::kMaxMapTiles);
    require(map.tileWidth == map.tileHeight);
    for (const auto& layer : map.tileLayers) {
        const std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
        require(layer.width == map.width && layer.height == map.height);
        require(layer.gids.size() == cells && layer.flipFlags.size() == cells);
        for (std::uint32_t gid : layer.gids) {
            require((gid & eng::TiledMap::kGidFlagMask) == 0);
            require(gid == 0 || map.tilesetFor(gid) != nullptr);
        }
        require(layer.solidGrid().cells.size() == cells);
    }
    const eng::TiledCoords coords = map.coords();
    for (const auto& layer : map.objectLayers) {
        for (const auto& o : layer.objects) {
            require(o.id >= 1);
            require(map.findObject(o.id) != nullptr);
            require(o.gid == 0 || map.tilesetFor(o.gid) != nullptr);
            (void)coords.place(o);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::TiledLoadOptions options;
    options.levelsRoot = "/levels";
    options.readFile = [](const std::string&, std::string& text, std::string&) {
        text = kTileset;
        return true;
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::TiledMapResult result = eng::parseTiledMap(text, std::string("/levels/") + kFile, options);
    if (result.ok()) {
        checkMap(result.map);
    } else {
        // Messages start with the map's path (or the served tileset's, also under /levels/); the
        // input can put any text after that, so only the reader's own prefix marks its faults.
        const std::string map = std::string("/levels/") + kFile + ": ";
        require(result.error.rfind("/levels/", 0) == 0);
        require(result.error.rfind(map + "internal fault while reading: ", 0) != 0);
    }
    return 0;
}
