/*
 * Finds component kinds, and the fields and operations within a kind, then acts on a component
 * through the closures stored in its table. It also holds the codec helpers that need GameObject
 * in full: a path becomes an object, an object yields a component, and a reference turns back into
 * a path.
 */
#include "engine/core/ComponentType.h"

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"

namespace eng {

// The first entry of that name wins, so a field declared before inherit() hides the base's. The
// pointer aims into the vector and is good only until fields changes.
const FieldInfo* ComponentType::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(const std::string& n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

bool ComponentType::call(Component& c, const std::string& op) const {
    const OperationInfo* o = operation(op);
    if (!o) return false;
    o->call(c);
    return true;
}

bool ComponentType::set(Component& c, const std::string& fieldName, const Json& value,
                        LoadContext& ctx) const {
    const FieldInfo* f = field(fieldName);
    if (!f) {
        ctx.error(name + " has no field \"" + fieldName + "\"");
        return false;
    }
    return f->read(c, value, ctx);
}

Json ComponentType::dump(const Component& c) const {
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.write(c);
    return out;
}

const ComponentType* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the most derived class and the match is exact, so an unregistered subclass of a
// registered kind yields null.
const ComponentType* Registry::typeOf(const Component& c) const { return find(typeid(c)); }

bool FieldCodec<Color>::read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // Six digits gain an opaque alpha, so both forms unpack alike: "#ff8000" becomes
                // 0xff8000ff, which reads as 1, 0.502, 0, 1.
                if (s.size() == 7) v = (v << 8) | 0xFFu;
                out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f,
                       ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
                return true;
            }
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones makes a three-number colour opaque. The field is written only once
        // all entries have proved to be numbers.
        float f[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ok = false;
            else f[i] = j[i].get<float>();
        }
        if (ok) {
            out = {f[0], f[1], f[2], f[3]};
            return true;
        }
    }
    ctx.error("expected a colour (\"#rrggbb\" or [r, g, b, a]), got " + eng::jsonExcerpt(j));
    return false;
}

namespace detail {

// A value that is not a string fails without a message here; the reference codecs report that
// themselves before they defer the lookup.
GameObject* resolveRef(const Json& j, LoadContext& ctx, bool& ok) {
    ok = false;
    if (!j.is_string()) return nullptr;
    std::string path = j.get<std::string>();
    GameObject* o = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!o) {
        ctx.error("reference to a missing object \"" + path + "\"");
        return nullptr;
    }
    ok = true;
    return o;
}

Transform* transformOf(GameObject* o) { return o ? &o->transform() : nullptr; }

Json pathOf(const GameObject* o) { return o ? Json(o->path()) : Json(); }

Json pathOf(const Transform* t) { return t ? Json(t->gameObject().path()) : Json(); }

// With several matches, the first in the object's component order is taken.
Component* findComponentIf(GameObject* o, bool (*match)(const Component*)) {
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (match(c.get())) return c.get();
    return nullptr;
}

const GameObject* ownerOf(const Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace detail
}  // namespace eng
