#pragma once
// The objects freed at the end of a frame, with their transforms and components, as a set of
// addresses. The runtime fills it while it frees, then asks every live component's table to
// forget its references into it, so a reference to a destroyed object reads as empty from the
// next frame on. Addresses are only compared, never followed: a freed object may already be gone.
#include <unordered_set>

namespace eng {

class GameObject;

class FreedObjects {
public:
    /// Adds the object, its transform and every component it carries.
    void add(const GameObject& o);
    bool contains(const void* p) const { return p && set_.count(p) != 0; }
    bool empty() const { return set_.empty(); }
    void clear() { set_.clear(); }

private:
    std::unordered_set<const void*> set_;
};

}  // namespace eng
