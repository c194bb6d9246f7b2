/*
 * Links a component to the runtime through its object. The accessors and delayed calls go straight
 * through object_, so they need the component to be attached already. The default updates and
 * setEnabled also keep the flags that say which hooks are still due.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }
const Time& Component::time() const { return object_->runtime().time(); }
const ComponentType* Component::type() const { return runtime().registry().typeOf(*this); }

// A separate flag records the lookup, because null is a valid answer (an unregistered kind) and
// would otherwise be looked up on each call.
const ComponentType* Component::cachedType() const {
    if (!typeLooked_) {
        type_ = type();
        typeLooked_ = true;
    }
    return type_;
}

// An override must not call this default, or it marks itself as having no update.
void Component::update() { skipsUpdate_ = true; }
void Component::fixedUpdate() { skipsFixedUpdate_ = true; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->runtime().activityChanged();
    if (!object_ || !object_->activeInHierarchy() || object_->building_) return;
    if (on) {
        runtime().componentActivated(*this);
    } else if (enabledNotified_) {
        // Cleared before the hook runs, so a nested deactivation finds nothing left to undo.
        enabledNotified_ = false;
        onDisable();
    }
}

void Component::startRoutine(std::string name, Routine routine) {
    // Only the object's activity is tested: a disabled component on an active object can still
    // start a routine.
    if (!object_ || !object_->activeInHierarchy()) {
        logLine("routine \"" + name + "\" not started: " + object_->path() + " is inactive");
        return;
    }
    runtime().scheduler().start(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(const std::string& name) { runtime().scheduler().stop(*this, name); }
void Component::stopAllRoutines() { runtime().scheduler().stopAll(*this); }
bool Component::isRoutineRunning(const std::string& name) const {
    return runtime().scheduler().isRunning(*this, name);
}

void Component::invoke(const std::string& op, float delay, float repeat) {
    runtime().scheduler().invoke(*this, op, delay, repeat);
}
void Component::cancelInvoke(const std::string& op) { runtime().scheduler().cancelInvoke(*this, op); }
bool Component::isInvoking(const std::string& op) const {
    return runtime().scheduler().isInvoking(*this, op);
}

bool Component::callOperation(const std::string& op) {
    const ComponentType* t = type();
    return t && t->call(*this, op);
}

}  // namespace eng
