/*
 * Registers level files as scenes and builds them on demand. Registration stores only a closure
 * with the path and index; the file is read when the scene's build runs, through buildFile and
 * then build. There LevelScene turns the map into a JSON object list, from which the runtime
 * creates the objects. Failures come back as false with the text in `error`.
 */
#include "game/level/LevelLoader.h"

#include <filesystem>
#include <regex>

#include "engine/core/LoadContext.h"
#include "engine/core/Runtime.h"
#include "engine/level/TiledLoader.h"
#include "engine/store/PreferencesStore.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelScene.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"

namespace game {
namespace {

/// How many of a failed build's messages one error line carries.
constexpr std::size_t kMaxMessages = 5;

}  // namespace

bool LevelLoader::build(eng::Runtime& rt, const eng::TiledMap& map, int levelIndex, std::string& error) {
    eng::Json objects;
    LevelScene scene(rt, map);
    // This step only fills JSON, so a failure returns before the stored selection or the scene is
    // touched.
    if (!scene.make(objects, error)) return false;
    // The character loads the record of the selected level when it wakes, so the selection
    // must name this level first: a level played straight from its scene saves its own record.
    if (levelIndex >= 0)
        if (auto* store = rt.get<eng::PreferencesStore>())
            if (readInt(*store, SaveKeys::kSelectLevel) != levelIndex) writeInt(*store, SaveKeys::kSelectLevel, levelIndex);

    eng::Json info = {{"name", "Level"},
                      {"components", {{{"type", "LevelInfo"}, {"file", map.file}, {"index", levelIndex}}}}};
    // Inserting at the front keeps the player last, where make put it.
    objects.insert(objects.begin(), std::move(info));
    eng::LoadContext ctx;
    ctx.runtime = &rt;
    ctx.file = map.file;
    rt.buildObjects(objects, ctx);
    if (ctx.errors.empty()) return true;
    error.clear();
    // Seven errors give the first five joined by "; " and then "; and 2 more".
    for (std::size_t i = 0; i < ctx.errors.size() && i < kMaxMessages; ++i)
        error += (i ? "; " : "") + ctx.errors[i];
    if (ctx.errors.size() > kMaxMessages)
        error += "; and " + std::to_string(ctx.errors.size() - kMaxMessages) + " more";
    return false;
}

bool LevelLoader::buildFile(eng::Runtime& rt, const std::string& path, int levelIndex, std::string& error) {
    eng::TiledMapResult read = eng::loadTiledMap(path);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    return build(rt, read.map, levelIndex, error);
}

std::optional<int> LevelLoader::levelIndexOf(const std::string& fileName) {
    // The whole name must match: "level12.tmj" gives 12, "level07.tmj" nothing. The four-digit cap
    // keeps stoi within int.
    static const std::regex kLevelFile(R"(level(0|[1-9][0-9]{0,3})\.tmj)");
    std::smatch m;
    if (!std::regex_match(fileName, m, kLevelFile)) return std::nullopt;
    return std::stoi(m[1].str());
}

int LevelLoader::registerLevels(eng::Runtime& rt) {
    namespace fs = std::filesystem;
    const fs::path dir = rt.assetPath("levels");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    int count = 0;
    // The iteration order is unspecified, so level 10 may be registered before level 2.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::optional<int> found = levelIndexOf(entry.path().filename().string());
        if (!entry.is_regular_file(ec) || !found) continue;
        const int index = *found;
        const std::string path = entry.path().string();
        eng::SceneEntry scene;
        scene.name = kScenePrefix + std::to_string(index);
        // Captured by value, because the build runs after these loop locals are gone.
        scene.build = [path, index](eng::Runtime& r, std::string& err) { return buildFile(r, path, index, err); };
        rt.addScene(std::move(scene));
        ++count;
    }
    return count;
}

void LevelLoader::registerFile(eng::Runtime& rt, const std::string& path) {
    eng::SceneEntry scene;
    scene.name = kFileScene;
    // The -1 makes build skip the selection write, and LevelInfo reports it as the index.
    scene.build = [path](eng::Runtime& r, std::string& err) { return buildFile(r, path, -1, err); };
    rt.addScene(std::move(scene));
}

}  // namespace game
