/*
 * Turns JSON into typed component fields and back, with the codec chosen at compile time from the
 * member's type. Plain values are stored at once. References take two steps: read checks the form,
 * empties the field and queues a closure in ctx.deferred, and that closure looks the path up when
 * it is run, once the objects exist. Between the two steps neither the field nor the context may
 * move or be freed, since the closures hold their addresses. After objects are freed, forget
 * clears the references that point at them.
 */
#pragma once
// Field codecs: how a public field of a component is read from scene JSON (and written to a
// report). A module adds a codec for its own type by specialising FieldCodec next to the type.
//
//   int, float, bool, text, enums (as integers), Vec2/Vec3 ([x, y(, z)] or {"x":..}), Color,
//   std::vector of any of these, Template (a template name), and references: GameObject*,
//   Transform* and pointers to any Component kind, given as an object path of the same file
//   (null or "" leaves the field empty).
//
// A codec of a reference also has forget(value, freed): it empties the reference (or the list's
// entries) that points into objects freed at the end of this frame, and says whether it did.
#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FreedObjects.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Vec.h"

namespace eng {

using Json = nlohmann::json;

class GameObject;
class Transform;
class Component;

/// A template ("prefab") named by its file under assets/templates, without the extension.
struct Template {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Template&) const = default;
};

// Left undefined, so a field whose type has no codec fails to compile instead of failing at load.
// Enable lets one partial specialisation cover a whole family, such as all enums or all pointers
// to component kinds.
template <class T, class Enable = void>
struct FieldCodec;  // read(const Json&, T&, LoadContext&) -> bool (false: message in ctx), write

namespace detail {
// Only declared here, because GameObject and Transform are incomplete types in this header and the
// templates below could not call their members.
GameObject* resolveRef(const Json& j, LoadContext& ctx, bool& ok);
Transform* transformOf(GameObject* o);
Json pathOf(const GameObject* o);
Json pathOf(const Transform* t);
Component* findComponentIf(GameObject* o, bool (*match)(const Component*));
const GameObject* ownerOf(const Component* c);
template <class C>
C* componentOn(GameObject* o) {
    // The lambda captures nothing, so it converts to the plain function pointer findComponentIf
    // takes. dynamic_cast also accepts derived kinds: asking for a base finds the first component
    // that derives from it. A null object or no match comes out as null.
    Component* c = findComponentIf(
        o, [](const Component* x) { return dynamic_cast<const C*>(x) != nullptr; });
    return dynamic_cast<C*>(c);
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool read(const Json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        // Integers count as flags, any nonzero one being true; a float such as 1.0 is refused.
        if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
        ctx.error("expected true or false, got " + j.dump());
        return false;
    }
    static Json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    static bool read(const Json& j, int& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            long long v = j.get<long long>();
            // Compared while still 64 bits wide, because narrowing first would wrap: 4294967297
            // would arrive as 1.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ctx.error("integer out of range: " + j.dump());
                return false;
            }
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Whole floats are accepted, as some writers put 3.0 for 3, while 3.5 falls through to
            // the error. The size test must come before the cast, which is undefined for a double
            // that does not fit an int.
            if (std::floor(d) == d && std::fabs(d) < 2147483647.0) {
                out = static_cast<int>(d);
                return true;
            }
        }
        if (j.is_boolean()) { out = j.get<bool>() ? 1 : 0; return true; }
        ctx.error("expected an integer, got " + j.dump());
        return false;
    }
    static Json write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static bool read(const Json& j, float& out, LoadContext& ctx) {
        if (j.is_number()) { out = j.get<float>(); return true; }
        ctx.error("expected a number, got " + j.dump());
        return false;
    }
    static Json write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const Json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        if (j.is_null()) { out.clear(); return true; }
        ctx.error("expected a text, got " + j.dump());
        return false;
    }
    static Json write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Goes through the int codec, so its range check and messages apply here too, and out changes
    // only on success.
    static bool read(const Json& j, E& out, LoadContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::read(j, v, ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static Json write(const E& v) { return static_cast<int>(v); }
};

namespace detail {
// The caller fills out with the current values, and whatever the JSON does not mention keeps them.
// An array needs minN to n numbers, but an object may name any subset: {"y": 5} applied to (1, 2)
// gives (1, 5). On failure some entries may already be overwritten, so callers pass a scratch
// array. n can be at most 4, the number of keys.
inline bool readFloats(const Json& j, float* out, int n, int minN, LoadContext& ctx) {
    static const char* keys[] = {"x", "y", "z", "w"};
    if (j.is_array() && static_cast<int>(j.size()) >= minN && static_cast<int>(j.size()) <= n) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.error("expected numbers, got " + j.dump());
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                ctx.error("expected numbers, got " + j.dump());
                return false;
            }
            out[i] = it->get<float>();
        }
        return true;
    }
    ctx.error("expected [x, y" + std::string(n > 2 ? ", z" : "") + "], got " + j.dump());
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool read(const Json& j, Vec2& out, LoadContext& ctx) {
        float f[2] = {out.x, out.y};
        if (!detail::readFloats(j, f, 2, 2, ctx)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static bool read(const Json& j, Vec3& out, LoadContext& ctx) {
        float f[3] = {out.x, out.y, out.z};
        // Two numbers are enough: [1, 2] read into a vector with z = 7 gives (1, 2, 7).
        if (!detail::readFloats(j, f, 3, 2, ctx)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
    /// [r, g, b(, a)] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool read(const Json& j, Color& out, LoadContext& ctx);
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Template> {
    // Only the name is stored; whether such a template exists is not checked here.
    static bool read(const Json& j, Template& out, LoadContext& ctx) {
        if (j.is_null()) { out.name.clear(); return true; }
        if (!j.is_string()) {
            ctx.error("expected a template name, got " + j.dump());
            return false;
        }
        out.name = j.get<std::string>();
        return true;
    }
    static Json write(const Template& t) { return t.name; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list, got " + j.dump());
            return false;
        }
        // The list gets its full length before any entry is read. Later steps can then write by
        // index, and a bad entry leaves a default value in its place, not a shift of those after
        // it.
        out.assign(j.size(), T{});
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            // Pointers cannot go through their own codec as other elements do: its deferred step
            // would keep the address of the local v, which is gone by then.
            if constexpr (std::is_pointer_v<T>) {
                // References resolve once the file's objects exist; the fix-up writes the element.
                if (j[i].is_null()) continue;
                if (!j[i].is_string()) {
                    ctx.error("expected an object path, got " + j[i].dump());
                    ok = false;
                    continue;
                }
                std::vector<T>* list = &out;
                Json elem = j[i];
                // Holds the list and an index, so the list must keep at least this length until
                // the closure runs. The JSON element is copied, as the document may not live that
                // long.
                ctx.deferred.push_back([list, i, elem, &ctx] {
                    bool found = true;
                    GameObject* o = detail::resolveRef(elem, ctx, found);
                    if constexpr (std::is_same_v<T, GameObject*>) (*list)[i] = o;
                    else if constexpr (std::is_same_v<T, Transform*>) (*list)[i] = detail::transformOf(o);
                    else (*list)[i] = o ? detail::componentOn<std::remove_pointer_t<T>>(o) : nullptr;
                });
            } else {
                T v{};
                // A bad entry does not end the loop, so one load reports all of them.
                if (!FieldCodec<T>::read(j[i], v, ctx)) ok = false;
                out[i] = v;
            }
        }
        return ok;
    }
    /// A dead entry reads as empty and keeps its place, so lists indexed by position stay so.
    static bool forget(std::vector<T>& v, const FreedObjects& freed)
        requires requires(T& e, const FreedObjects& f) { FieldCodec<T>::forget(e, f); }
    {
        bool any = false;
        // forget stands left of the ||, or short-circuiting would skip the remaining entries after
        // the first hit and leave them dangling.
        for (T& e : v) any = FieldCodec<T>::forget(e, freed) || any;
        return any;
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

template <>
struct FieldCodec<GameObject*> {
    // True means only that the value is well formed. A path that leads nowhere is reported through
    // ctx when the deferred step runs, and the field is then null. out must be the field itself,
    // never a temporary, because its address is kept.
    static bool read(const Json& j, GameObject*& out, LoadContext& ctx) {
        out = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) {
            ctx.error("expected an object path, got " + j.dump());
            return false;
        }
        GameObject** slot = &out;
        ctx.deferred.push_back([slot, j, &ctx] {
            bool found = true;
            *slot = detail::resolveRef(j, ctx, found);
        });
        return true;
    }
    static bool forget(GameObject*& o, const FreedObjects& freed) {
        if (!freed.contains(o)) return false;
        o = nullptr;
        return true;
    }
    static Json write(GameObject* const& o) { return detail::pathOf(o); }
};

template <>
struct FieldCodec<Transform*> {
    static bool read(const Json& j, Transform*& out, LoadContext& ctx) {
        out = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) {
            ctx.error("expected an object path, got " + j.dump());
            return false;
        }
        Transform** slot = &out;
        ctx.deferred.push_back([slot, j, &ctx] {
            bool found = true;
            *slot = detail::transformOf(detail::resolveRef(j, ctx, found));
        });
        return true;
    }
    static bool forget(Transform*& t, const FreedObjects& freed) {
        if (!freed.contains(t)) return false;
        t = nullptr;
        return true;
    }
    static Json write(Transform* const& t) { return detail::pathOf(t); }
};

/// A reference to a component kind: the path names the object that carries it.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    // Works in the same two steps as the object codec. C must be a complete type wherever this is
    // used, since is_base_of has to see its bases.
    static bool read(const Json& j, C*& out, LoadContext& ctx) {
        out = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) {
            ctx.error("expected an object path, got " + j.dump());
            return false;
        }
        C** slot = &out;
        ctx.deferred.push_back([slot, j, &ctx] {
            bool found = true;
            GameObject* o = detail::resolveRef(j, ctx, found);
            // resolveRef has already reported the missing object; going on would add a second,
            // misleading message about a missing component. The field stays null from read.
            if (!o) return;
            *slot = detail::componentOn<C>(o);
            if (!*slot) ctx.error("object '" + j.get<std::string>() + "' has no component of the kind this field needs");
        });
        return true;
    }
    static bool forget(C*& c, const FreedObjects& freed) {
        // Converted to the base first, because under multiple inheritance a C and its Component
        // part can have different addresses.
        if (!freed.contains(static_cast<const Component*>(c))) return false;
        c = nullptr;
        return true;
    }
    static Json write(C* const& c) { return detail::pathOf(detail::ownerOf(c)); }
};

}  // namespace eng
