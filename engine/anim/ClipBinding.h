#pragma once
// A clip's tracks resolved against one object: bone and slot indices of its skeletons, child
// objects by path, component kinds and fields by name. Resolving happens once per binding, so a
// frame only samples keys and writes. Targets that cannot be found are reported and skipped.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"

namespace eng {

class Component;
class GameObject;
class Skeleton;
struct FieldInfo;

class ClipBinding {
public:
    using Reporter = std::function<void(const std::string&)>;

    void bind(const AnimClip& clip, GameObject& root, const Reporter& report);
    /// Writes, of the bound tracks' values at `clipTime` seconds into the clip, only the tracks of child objects and component fields (they keep what is written).
    void applyToObjects(float clipTime);
    /// Writes only the bone and slot tracks of `skeleton` (the rest of its pose is its setup).
    void applyToSkeleton(const Skeleton& skeleton, float clipTime);
    /// Forgets which stepped keys were written, so the next apply writes them all again.
    void rewind();
    const std::vector<Skeleton*>& skeletons() const { return skeletons_; }

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    struct Bound {
        const ClipTrack* track = nullptr;
        Skeleton* skeleton = nullptr;
        int index = -1;  // bone or slot
        GameObject* object = nullptr;
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        size_t lastKey = kNone;  // stepped writes happen only when the key changes
    };
    bool resolve(const ClipTrack& t, GameObject& root, Bound& b, std::string& problem);
    void write(Bound& b, float clipTime);

    std::vector<Bound> bound_;
    std::vector<Skeleton*> skeletons_;
};

}  // namespace eng
