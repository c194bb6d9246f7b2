#pragma once
// A scene object: a name, a tag, a named layer, an active flag, a transform (parent and
// children) and its components. Objects are owned by their scene; code holds plain pointers and
// the runtime guarantees that a destroyed object answers until the end of the frame in which it
// was destroyed, and is gone after that.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
class Runtime;

class GameObject {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    int layer() const { return layer_; }
    /// Changes the named layer (0..31); physics refilters the object's contacts.
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; deactivation stops updates, contacts and routines at once.
    void setActive(bool active);

    /// Marked by destroy(); removed at the end of the frame.
    bool destroyed() const { return destroyPending_; }
    /// Survives scene loads (with its children).
    bool keptAcrossLoads() const { return keep_; }
    void keepAcrossLoads() { keep_ = true; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->template hooksOf<T>();
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// A descendant by a path of names ("Arm/Hand"); "" or "." is this object.
    GameObject* find(const std::string& path) const;
    /// Names from the top-level ancestor down to this object, joined with '/'.
    std::string path() const;

    /// Called by Transform when the parent changes (activity may change with it).
    void hierarchyChanged();

private:
    friend class Runtime;
    friend class SceneReader;
    friend class Component;
    void refreshActivity();       // delivers awake/onEnable/onDisable after a change
    /// Works activeInHierarchy out again for this object and, when it changed, its subtree.
    void updateActiveInHierarchy();
    void markDestroyed();

    Runtime* runtime_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept in step with activeSelf_ and the parents at the moment either changes, before any
    // hook runs: asked for by every component and renderer each tick, the walk up the parents
    // was a tenth of a busy tick.
    bool activeInHierarchy_ = true;
    bool wasActive_ = false;      // activeInHierarchy when last refreshed
    bool destroyPending_ = false;
    bool keep_ = false;
    bool building_ = false;       // being filled by a loader: hooks wait until it is done
    bool freed_ = false;          // its onDestroy hooks have run; memory goes next
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && object_ && object_->activeInHierarchy();
}

}  // namespace eng
