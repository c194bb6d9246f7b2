#pragma once
// A component is one piece of behaviour on a scene object. The runtime calls its hooks at fixed
// moments of the frame (docs/engine.md has the whole order):
//
//   awake()            once, when the object is first active in the hierarchy (at once when it is
//                      created active: scene load, template instantiation, addComponent)
//   onEnable()         after awake, and each time the object or component becomes active again
//   start()            once, just before the component's first update (never for an object that
//                      is inactive or destroyed before that)
//   fixedUpdate()      before each physics step
//   update()           once a frame while active and enabled
//   onDisable()        when the object or component stops being active (also before onDestroy)
//   onDestroy()        when the object is destroyed at the end of the frame, or its scene unloads
//
// Physics, visibility and application hooks are called only while the component is active and
// enabled; an inactive object gets no contacts and runs no routines.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/Vec.h"
#include "engine/time/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Runtime;
class Time;
class ComponentType;
struct Collision2D;
class Collider2D;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const Time& time() const;
    /// The table of this component's kind (null for a kind that was never registered).
    const ComponentType* type() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, and its object active in the hierarchy. Inline, in GameObject.h (where the
    /// object is known): every pass of a tick asks it of each component and renderer it visits,
    /// and the call was about 3,800 instructions a tick of "Play 9".
    inline bool isActiveAndEnabled() const;

    // --- Routines and delayed calls (owned by this component) ---
    void startRoutine(Routine routine) { startRoutine(std::string(), std::move(routine)); }
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();
    bool isRoutineRunning(const std::string& name) const;
    /// Calls this component's named operation after `delay` seconds of game time.
    void invoke(const std::string& op, float delay, float repeat = -1.0f);
    void cancelInvoke(const std::string& op);
    bool isInvoking(const std::string& op) const;

    /// Calls one of this component's named operations; false if it has none of that name.
    bool callOperation(const std::string& op);

    // --- Hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    /// Kinds without an update or a fixed update leave these as they are: the runtime never
    /// visits a component for a hook its kind does not have (see hooksOf).
    virtual void update();
    virtual void fixedUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Solid contacts of this object's colliders (after the physics step, never inside it).
    virtual void onContactBegin(const Collision2D&) {}
    virtual void onContactStay(const Collision2D&) {}
    virtual void onContactEnd(const Collision2D&) {}
    /// One of this object's colliders entered a trigger, or a trigger of it was entered.
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    /// Adds what this component wants a headless run's report to show.
    virtual void report(Json& /*out*/) const {}

    /// Expires when this component is freed (at the end of the frame it was destroyed in, or
    /// when its scene unloads). Whoever keeps a callback for later (a reward that arrives after
    /// a video, a reply of a service) holds this instead of the component itself.
    std::weak_ptr<const void> lifetime() const { return life_; }

    /// Marks the hooks kind C leaves as the empty defaults, known from its type alone: a kind
    /// that declares neither inherits the base's very functions. Components made by the
    /// registry or by addComponent<C> are marked at birth; any other finds out at its first call.
    template <class C>
    void hooksOf() {
        static_assert(std::is_base_of_v<Component, C>);
        skipsUpdate_ = std::is_same_v<decltype(&C::update), void (Component::*)()>;
        skipsFixedUpdate_ = std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>;
        using Contact = void (Component::*)(const Collision2D&);
        skipsContacts_ = std::is_same_v<decltype(&C::onContactBegin), Contact> &&
                         std::is_same_v<decltype(&C::onContactStay), Contact> &&
                         std::is_same_v<decltype(&C::onContactEnd), Contact> &&
                         std::is_same_v<decltype(&C::onTriggerEnter), void (Component::*)(Collider2D&)>;
    }
    /// False for a kind known to have none of the contact and trigger hooks: physics passes it by.
    bool hearsContacts() const { return !skipsContacts_; }

private:
    friend class GameObject;
    friend class Runtime;
    /// type(), looked up once: the runtime asks for it for every component after a destruction.
    const ComponentType* cachedType() const;
    GameObject* object_ = nullptr;
    mutable const ComponentType* type_ = nullptr;
    mutable bool typeLooked_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable delivered and not yet undone by onDisable
    // Most components have neither hook: visiting every one of them for both each tick was a
    // third of an idle tick. Set by hooksOf, or by the defaults when they are reached.
    bool skipsUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    bool skipsContacts_ = false;  // likewise for the contact hooks (set by hooksOf only)
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

/// Wraps `fn` so that it runs only while `owner` still exists; a call that comes after the owner
/// was freed does nothing.
inline std::function<void()> whileAlive(const Component& owner, std::function<void()> fn) {
    return [life = owner.lifetime(), fn = std::move(fn)]() {
        if (!life.expired()) fn();
    };
}

}  // namespace eng
