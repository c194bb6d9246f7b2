/*
 * Loads clips, skeletons and controllers by name and keeps each in a cache that owns it. All three
 * go through load, which reads <folder>/<kind>/<name>.json and has the type parse itself. A
 * controller also gets the clips of its states filled in on its first load. Failures are logged
 * and kept in lastError_, and the caller gets null.
 */
#include "engine/anim/AnimLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Names come from scene data: keep them inside the animation folder.
bool safeName(const std::string& name) {
    // Subfolders are allowed: "hero/walk" passes, while "/walk" and "../walk" are refused.
    return !name.empty() && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.front() != '/';
}

}  // namespace

void AnimLibrary::fail(const std::string& message) {
    lastError_ = message;
    logLine(message);
}

template <class T>
const T* AnimLibrary::load(std::unordered_map<std::string, std::unique_ptr<T>>& cache,
                           const char* kind, const std::string& name) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    // A failure is cached as null so the file is reported once, not every frame.
    std::unique_ptr<T>& slot = cache[name];
    std::string path = (folder_.empty() ? std::string() : folder_ + "/") + kind + "/" + name + ".json";
    if (!safeName(name)) {
        fail(std::string("animation: bad ") + kind + " name \"" + name + "\"");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path + ": cannot be opened");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        fail(path + ": not valid JSON");
        return nullptr;
    }
    auto data = std::make_unique<T>();
    std::string error;
    if (!T::parse(j, *data, error)) {
        fail(path + ": " + error);
        return nullptr;
    }
    // parse does not set the name, so it is taken from the request.
    data->name = name;
    slot = std::move(data);
    return slot.get();
}

const AnimClip* AnimLibrary::clip(const std::string& name) { return load(clips_, "clips", name); }

const SkeletonData* AnimLibrary::skeleton(const std::string& name) {
    return load(skeletons_, "skeletons", name);
}

const AnimController* AnimLibrary::controller(const std::string& name) {
    // Must be asked before load, which adds a cache entry even when it fails. It limits the
    // linking below to the first request.
    bool fresh = !controllers_.count(name);
    const AnimController* c = load(controllers_, "controllers", name);
    if (!c || !fresh) return c;
    AnimController& mut = *controllers_[name];
    for (AnimLayer& layer : mut.layers)
        for (AnimState& s : layer.states) {
            if (s.clipName.empty()) continue;
            s.clip = clip(s.clipName);
            // The state keeps its null clip and the controller is still returned, so one bad clip
            // does not cost the whole controller.
            if (!s.clip)
                fail("controllers/" + name + ".json: state \"" + s.name + "\" plays the clip \"" +
                     s.clipName + "\", which did not load; the state stays still");
        }
    return c;
}

}  // namespace eng
