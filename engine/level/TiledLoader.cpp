#include "engine/level/TiledLoader.h"

#include <exception>
#include <new>

#include "engine/level/LevelPath.h"
#include "engine/level/TiledFields.h"
#include "engine/level/TiledParser.h"

namespace eng {

TiledMapResult parseTiledMap(std::string_view text, const std::string& file, const TiledLoadOptions& options) {
    TiledMapResult result;
    try {
        if (text.size() > kMaxLevelFileBytes) throw LevelFault(file + ": larger than a level can be");
        const nlohmann::json root = TiledFields::parseText(text, file);
        result.map = TiledParser(file, options).parse(root);
    } catch (const LevelFault& fault) {
        result.error = fault.what();
    } catch (const std::bad_alloc&) {
        result.error = file + ": too large to read";
    } catch (const std::exception& e) {
        // Every member is type-checked before use, so this would be a fault of the reader itself;
        // the marker lets the fuzzer tell it from a refused level.
        result.error = file + ": internal fault while reading: " + e.what();
    }
    if (!result.ok()) result.map = TiledMap{};
    return result;
}

TiledMapResult loadTiledMap(const std::string& path, const TiledLoadOptions& options) {
    std::string text;
    std::string why;
    if (!readLevelFile(path, text, why)) {
        TiledMapResult result;
        result.error = path + ": " + why;
        return result;
    }
    return parseTiledMap(text, path, options);
}

}  // namespace eng
