#pragma once
// What a field reader needs while a scene, template or level is being built: where the data came
// from (for messages), how to resolve a path to an object of the same file, and a place to defer
// references until every object of the file exists.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Runtime;

struct LoadContext {
    Runtime* runtime = nullptr;
    std::string file;        ///< the scene, template or level file being read
    std::string objectPath;  ///< path of the object whose fields are being read
    /// Resolves a path of object names ("Player/PosAttack") from the file's top level.
    std::function<GameObject*(const std::string& path)> resolve;
    /// Work that must wait until all objects of the file exist (references).
    std::vector<std::function<void()>> deferred;
    /// Messages of everything that was wrong; the load goes on past each.
    std::vector<std::string> errors;

    void error(const std::string& what) {
        errors.push_back(file + ": " + (objectPath.empty() ? "" : objectPath + ": ") + what);
    }
    void runDeferred() {
        // Deferred work may defer more (a reference to a template copy); drain until empty.
        while (!deferred.empty()) {
            auto work = std::move(deferred);
            deferred.clear();
            for (auto& w : work) w();
        }
    }
};

}  // namespace eng
