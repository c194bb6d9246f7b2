#pragma once
// What a button does when it is clicked, pressed or released: the calls the scene wired by name
// and the listeners code added.
//
// In a scene file an event is a list of calls, each naming an object (a path in the same file,
// or below the template's root inside a template) and one of the named operations of its
// components; "component" picks the kind when several could answer:
//
//   "onClick": [{"target": "Canvas/Hud", "op": "ClickPlay"},
//               {"target": "Sound", "op": "Button", "component": "AudioControl"}]
//   "onClick": [{"target": "Panel", "op": "ClickLevel", "arg": 3}]
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class Component;

struct ButtonCall {
    GameObject* target = nullptr;
    std::string op;
    std::string component;  ///< a kind name; empty: the first component that has `op`
    Json arg;               ///< the operation's argument; null for an operation without one
};

class ButtonEvent {
public:
    using Listener = std::function<void()>;

    /// Wired by the scene; run first, in order.
    std::vector<ButtonCall> calls;

    /// Listeners run after the wired calls, in the order they were added.
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    /// Runs every call and listener. A target that is gone, or an operation that no component of
    /// the target has, is logged with `source`'s path and skipped.
    void invoke(const Component& source) const;

private:
    friend struct FieldCodec<ButtonEvent>;
    std::vector<Listener> listeners_;
    int generation_ = 0;  // bumped on every read, so a superseded read's references are dropped
};

template <>
struct FieldCodec<ButtonEvent> {
    static bool read(const Json& j, ButtonEvent& out, LoadContext& ctx);
    static Json write(const ButtonEvent& e);
    static bool forget(ButtonEvent& e, const FreedObjects& freed) {
        bool any = false;
        for (ButtonCall& c : e.calls)
            if (freed.contains(c.target)) {
                c.target = nullptr;
                any = true;
            }
        return any;
    }
};

}  // namespace eng
