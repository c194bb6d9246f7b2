/*
 * Tracks an object's activity in two flags: activeInHierarchy_ is worked out down the tree first,
 * then refreshActivity compares it with wasActive_ and delivers the hooks that are due. With that
 * order, a hook that asks about a relative already sees the new state. Destruction only sets marks
 * here; the Runtime frees marked objects later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace eng {

GameObject::GameObject(Runtime& runtime, std::string n)
    : name(std::move(n)), runtime_(&runtime), transform_(*this) {}

GameObject::~GameObject() {
    // Components first: their destructors may still ask for the transform.
    components_.clear();
}

void GameObject::setLayer(int layer) {
    // Only the low five bits count, so 33 means layer 1; an unchanged layer sends no notice.
    if (layer_ == (layer & 31)) return;
    layer_ = layer & 31;
    runtime_->notifyLayerChanged(*this);
}

void GameObject::updateActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on their parent only through this flag, so an unchanged result ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    runtime_->activityChanged();
    for (Transform* child : transform_.children()) child->gameObject().updateActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
    refreshActivity();
}

void GameObject::hierarchyChanged() {
    updateActiveInHierarchy();
    refreshActivity();
}

void GameObject::refreshActivity() {
    // Runtime::activateBuilt clears building_ and calls again, so hooks held back by a loader
    // still arrive.
    if (building_ || freed_) return;
    bool now = activeInHierarchy();
    if (now && !wasActive_) {
        wasActive_ = true;
        // Parent first: a child's awake may rely on its parent's.
        for (size_t i = 0; i < components_.size(); ++i) {
            // Indexed because a hook may add a component and reallocate the vector; for one met
            // twice, awoken_ and enabledNotified_ prevent a second delivery.
            Component& c = *components_[i];
            if (!wasActive_) return;  // a hook deactivated us again
            runtime_->componentActivated(c);
        }
        // A copy, since a hook may reparent children during the loop.
        auto children = transform_.children();
        for (Transform* child : children) child->gameObject().refreshActivity();
    } else if (!now && wasActive_) {
        wasActive_ = false;
        // Children first, the reverse of activation.
        auto children = transform_.children();
        for (Transform* child : children) child->gameObject().refreshActivity();
        for (auto& c : components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->onDisable();
            }
            runtime_->scheduler().stopAll(*c);
        }
    } else {
        auto children = transform_.children();
        for (Transform* child : children) child->gameObject().refreshActivity();
    }
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    runtime_->activityChanged();
    components_.push_back(std::move(c));
    runtime_->componentAdded();
    // On an inactive object, awake waits for the first refreshActivity that finds it active.
    if (!building_ && wasActive_) runtime_->componentActivated(*raw);
    return raw;
}

GameObject* GameObject::find(const std::string& p) const {
    Transform* t = transform_.find(p);
    return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

void GameObject::markDestroyed() {
    destroyPending_ = true;
    // Without this flag Runtime::destroyMarked returns before looking at any object.
    runtime_->anyMarked_ = true;
    for (Transform* child : transform_.children()) child->gameObject().markDestroyed();
}

}  // namespace eng
