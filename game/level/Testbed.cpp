/*
 * Lists the maps of the testbed folder and registers a scene for each. Registration fixes only
 * name and path; a map goes to LevelLoader when the runtime calls that scene's build function.
 */
#include "game/level/Testbed.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "game/level/LevelLoader.h"

namespace game {

std::vector<std::string> Testbed::names(const eng::Runtime& rt) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    // With `ec` a folder that cannot be opened gives no entries instead of an exception.
    for (const auto& entry : fs::directory_iterator(rt.assetPath(kFolder), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".tmj") continue;
        found.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps it the same between runs.
    std::sort(found.begin(), found.end());
    return found;
}

int Testbed::registerScenes(eng::Runtime& rt) {
    const std::vector<std::string> all = names(rt);
    for (const std::string& name : all) {
        const std::string path = rt.assetPath(std::string(kFolder) + "/" + name + ".tmj");
        eng::SceneEntry scene;
        scene.name = kScenePrefix + name;
        scene.build = [path](eng::Runtime& r, std::string& err) { return LevelLoader::buildFile(r, path, -1, err); };
        rt.addScene(std::move(scene));
    }
    return static_cast<int>(all.size());
}

}  // namespace game
