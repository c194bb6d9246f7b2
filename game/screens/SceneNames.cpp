/*
 * Builds level scene names and counts the levels by probing the runtime from index 0 until a name
 * is missing.
 */
#include "game/screens/SceneNames.h"

#include "engine/core/Runtime.h"
#include "game/level/LevelLoader.h"

namespace game::SceneNames {

std::string levelScene(int level) { return LevelLoader::kScenePrefix + std::to_string(level); }

int levelCount(const eng::Runtime& runtime) {
    int n = 0;
    while (runtime.sceneByName(levelScene(n))) ++n;
    return n;
}

}  // namespace game::SceneNames
