#pragma once
// Loads controllers, clips and skeletons from an animation folder (assets/anim) by name and keeps
// them for the life of the runtime: each file is read and parsed once, however many animators
// use it. A missing or malformed file is logged once with its path and what is wrong, and reads
// as null from then on; nothing throws.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

class AnimLibrary {
public:
    /// `folder` holds controllers/, clips/ and skeletons/.
    explicit AnimLibrary(std::string folder) : folder_(std::move(folder)) {}

    /// controllers/<name>.json, its states' clips resolved (a missing clip leaves its state empty).
    const AnimController* controller(const std::string& name);
    /// clips/<name>.json
    const AnimClip* clip(const std::string& name);
    /// skeletons/<name>.json
    const SkeletonData* skeleton(const std::string& name);

    /// The message of the last file that failed ("" if none has).
    const std::string& lastError() const { return lastError_; }

private:
    template <class T>
    const T* load(std::unordered_map<std::string, std::unique_ptr<T>>& cache, const char* kind,
                  const std::string& name);
    void fail(const std::string& message);

    std::string folder_;
    std::unordered_map<std::string, std::unique_ptr<AnimController>> controllers_;
    std::unordered_map<std::string, std::unique_ptr<AnimClip>> clips_;
    std::unordered_map<std::string, std::unique_ptr<SkeletonData>> skeletons_;
    std::string lastError_;
};

}  // namespace eng
