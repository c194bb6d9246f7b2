/*
 * Runs what is wired to a button and converts the wired calls from and to JSON. Reading stores
 * each call without a target and queues a deferred step that resolves the path and checks the
 * operation. Invoking checks target and operation again, because either may have gone since
 * loading; both sides use fault() for the operation. A call that cannot run is logged, and the
 * rest still run.
 */
#include "engine/ui/ButtonEvent.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

// Compares addresses without dereferencing `o`, so a pointer to an object already destroyed may be
// passed in.
bool isLive(const Runtime& rt, const GameObject* o) {
    const auto& all = rt.objects();
    return std::any_of(all.begin(), all.end(), [o](const auto& p) { return p.get() == o; });
}

/// The operation of the first component of the target that answers to the call, or null.
const OperationInfo* findOperation(const GameObject& target, const ButtonCall& call, Component** on) {
    // The first match in component order wins. A component of the right kind that lacks the
    // operation does not end the search, and `on` is written only on success.
    for (const auto& c : target.components()) {
        const ComponentType* t = c->type();
        if (!t || (!call.component.empty() && t->name != call.component)) continue;
        if (const OperationInfo* op = t->operation(call.op)) {
            *on = c.get();
            return op;
        }
    }
    return nullptr;
}

/// What is wrong with the call on this target, or empty when it can run.
std::string fault(const GameObject& target, const ButtonCall& call) {
    Component* on = nullptr;
    const OperationInfo* op = findOperation(target, call, &on);
    if (!op) return "no component of " + target.path() + " has that operation";
    if (!call.arg.is_null() && !op->callWith) return "the operation takes no argument";
    return {};
}

}  // namespace

void ButtonEvent::invoke(const Component& source) const {
    // Copies: a handler may rewire this very event, or hide and rebuild the screen it is on.
    const std::vector<ButtonCall> wired = calls;
    const std::vector<Listener> listeners = listeners_;
    // Targets are checked one by one as their turn comes, not all up front, since an earlier call
    // can destroy the target of a later one.
    for (const ButtonCall& call : wired) {
        // Scene references are plain pointers; one to an object destroyed since would dangle.
        if (!call.target || !isLive(source.runtime(), call.target)) {
            logLine(source.gameObject().path() + ": button call \"" + call.op +
                    "\" has no target (missing or destroyed)");
            continue;
        }
        std::string why = fault(*call.target, call);
        if (why.empty()) {
            Component* on = nullptr;
            const OperationInfo* op = findOperation(*call.target, call, &on);
            // fault() has already made sure that a call with an argument has callWith; whether the
            // value itself suits the operation is known only from callWith's result.
            if (call.arg.is_null()) op->call(*on);
            else if (!op->callWith(*on, call.arg)) why = "its argument " + eng::jsonExcerpt(call.arg) + " does not fit";
        }
        if (!why.empty())
            logLine(source.gameObject().path() + ": button call \"" + call.op + "\" on " +
                    call.target->path() + " cannot run: " + why);
    }
    for (const Listener& l : listeners)
        if (l) l();
}

bool FieldCodec<ButtonEvent>::read(const Json& j, ButtonEvent& out, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected a list of {\"target\", \"op\"} calls, got " + eng::jsonExcerpt(j));
        return false;
    }
    // Deferred steps from an earlier read hold the old number and do nothing once it changes.
    // Input that is not a list returned above, so it leaves the previous calls and their pending
    // steps intact.
    int generation = ++out.generation_;
    out.calls.clear();
    bool ok = true;
    for (const Json& c : j) {
        auto target = c.is_object() ? c.find("target") : c.end();
        auto op = c.is_object() ? c.find("op") : c.end();
        auto kind = c.is_object() ? c.find("component") : c.end();
        // The object test comes first: for anything else the three iterators are just end() and
        // must not be dereferenced.
        if (!c.is_object() || target == c.end() || !target->is_string() || op == c.end() ||
            !op->is_string() || (kind != c.end() && !kind->is_string())) {
            ctx.error("a button call needs \"target\" (an object path) and \"op\" (an operation "
                      "name), got " + eng::jsonExcerpt(c));
            ok = false;
            continue;
        }
        out.calls.push_back({nullptr, op->get<std::string>(),
                             kind != c.end() ? kind->get<std::string>() : std::string(),
                             c.value("arg", Json())});
        // Position among the calls kept, not in the JSON: if the second of three is rejected, the
        // third gets index 1. An index also survives the vector reallocating as more calls are
        // added, where a pointer to the call would not.
        size_t index = out.calls.size() - 1;
        ButtonEvent* event = &out;
        Json path = *target;
        // The step holds the event and the context by address, so both must stay alive and in
        // place until the deferred steps have run.
        ctx.deferred.push_back([event, generation, index, path, &ctx] {
            if (event->generation_ != generation || index >= event->calls.size()) return;
            bool found = true;
            ButtonCall& call = event->calls[index];
            call.target = detail::resolveRef(path, ctx, found);
            if (!call.target) return;
            if (std::string f = fault(*call.target, call); !f.empty())
                ctx.error("button call \"" + call.op + "\": " + f);
        });
    }
    return ok;
}

Json FieldCodec<ButtonEvent>::write(const ButtonEvent& e) {
    Json out = Json::array();
    for (const ButtonCall& c : e.calls) {
        Json call = {{"target", detail::pathOf(c.target)}, {"op", c.op}};
        // Left out when empty, like a null argument below; read() fills in the same defaults for
        // missing keys.
        if (!c.component.empty()) call["component"] = c.component;
        if (!c.arg.is_null()) call["arg"] = c.arg;
        out.push_back(std::move(call));
    }
    return out;
}

}  // namespace eng
