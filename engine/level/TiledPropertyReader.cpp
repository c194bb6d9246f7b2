/*
 * Turns a "properties" list into typed values, refusing any whose JSON does not fit the declared
 * type. Each entry passes through the same steps: name, uniqueness, type, then the value,
 * converted by the case for its type. The result keeps type and variant alternative in step, so
 * code that has tested the type can read the value with std::get. Colours have their own parser,
 * which reports failure by its return value; the rest fail through the owner's TiledFields, so
 * messages name the place.
 */
#include "engine/level/TiledPropertyReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>

namespace eng {

namespace {

constexpr float kByteScale = 255.0f;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two characters from `at`, so the caller must have checked the length. "a0" becomes 10 * 16
// + 0 = 160, stored as 160 / 255, about 0.63.
bool hexByte(const std::string& s, std::size_t at, float& out) {
    const int hi = hexDigit(s[at]);
    const int lo = hexDigit(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / kByteScale;
    return true;
}

TiledPropertyType typeFromName(const TiledFields& p, const std::string& name, const std::string& type) {
    if (type == "string") return TiledPropertyType::String;
    if (type == "int") return TiledPropertyType::Int;
    if (type == "float") return TiledPropertyType::Float;
    if (type == "bool") return TiledPropertyType::Bool;
    if (type == "color") return TiledPropertyType::Color;
    if (type == "file") return TiledPropertyType::File;
    if (type == "object") return TiledPropertyType::Object;
    if (type == "class") {
        p.fail("property " + TiledFields::quote(name) +
               " is a \"class\" property, which levels do not use; give each value its own property");
    }
    // No return follows because fail() does not come back; the function depends on that.
    p.fail("property " + TiledFields::quote(name) + " has the unknown type " + TiledFields::quote(type));
}

// `detail` replaces the description of the JSON value where its kind is right but its content is
// not, such as a number out of range.
[[noreturn]] void mismatch(const TiledFields& p, const std::string& name, const std::string& type,
                           const nlohmann::json& v, const char* detail = nullptr) {
    std::string what = "property " + TiledFields::quote(name) + " is declared \"" + type + "\" but its value is ";
    what += detail ? detail : TiledFields::describe(v);
    p.fail(what);
}

// `lo` is what separates the two callers: an int may be as low as the type allows, an object id
// not below 0. Range is tested in 64 bits, before narrowing.
std::int32_t int32Value(const TiledFields& p, const std::string& name, const std::string& type,
                        const nlohmann::json& v, std::int64_t lo) {
    std::int64_t n = 0;
    if (!TiledFields::asInteger(v, n)) mismatch(p, name, type, v);
    if (n < lo || n > std::numeric_limits<std::int32_t>::max()) mismatch(p, name, type, v, "out of range");
    return static_cast<std::int32_t>(n);
}

}  // namespace

bool parseTiledColor(const std::string& text, Color& out) {
    // Empty text is accepted as a colour: fully transparent black.
    if (text.empty()) {
        out = Color{0.0f, 0.0f, 0.0f, 0.0f};
        return true;
    }
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    Color c;
    std::size_t at = 1;
    // Nine characters put alpha first: "#ffa0b0c0" is alpha ff, red a0, green b0, blue c0. With
    // seven, alpha keeps Color's default. `out` is written only once every digit has been read, so
    // a failure leaves it untouched.
    if (text.size() == 9) {
        if (!hexByte(text, at, c.a)) return false;
        at += 2;
    }
    if (!hexByte(text, at, c.r) || !hexByte(text, at + 2, c.g) || !hexByte(text, at + 4, c.b)) return false;
    out = c;
    return true;
}

TiledProperties readTiledProperties(const TiledFields& owner) {
    TiledProperties props;
    const nlohmann::json* list = owner.find("properties");
    // A missing list is normal and gives no properties.
    if (!list) return props;
    if (list->is_object()) {
        owner.fail("member \"properties\" is an object (the editor's format before 1.2); save the level again");
    }
    if (!list->is_array()) owner.fail(std::string("member \"properties\" must be an array, not ") + TiledFields::describe(*list));

    props.items.reserve(list->size());
    std::unordered_set<std::string> names;  // a set, so a huge list is not checked pair by pair
    for (std::size_t i = 0; i < list->size(); ++i) {
        const TiledFields p((*list)[i], owner.file(), owner.where() + ": property #" + std::to_string(i + 1));
        TiledProperty prop;
        prop.name = p.text("name");
        // `p` points at the entry by number, for faults in its members; `named` points at the
        // owner, for messages that quote the property's name themselves.
        const TiledFields named((*list)[i], owner.file(), owner.where());
        if (prop.name.empty()) named.fail("a property has an empty name");
        if (names.contains(prop.name)) named.fail("property " + TiledFields::quote(prop.name) + " is given twice");
        const std::string type = p.text("type", "string");
        prop.type = typeFromName(named, prop.name, type);
        const nlohmann::json* v = p.find("value");
        if (!v) named.fail("property " + TiledFields::quote(prop.name) + " has no value");

        switch (prop.type) {
            case TiledPropertyType::String:
            case TiledPropertyType::File:
                if (!v->is_string()) mismatch(named, prop.name, type, *v);
                prop.value = v->get<std::string>();
                break;
            case TiledPropertyType::Int: prop.value = int32Value(named, prop.name, type, *v, std::numeric_limits<std::int32_t>::min()); break;
            case TiledPropertyType::Object: prop.value = int32Value(named, prop.name, type, *v, 0); break;
            case TiledPropertyType::Float: {
                if (!v->is_number()) mismatch(named, prop.name, type, *v);
                const double d = v->get<double>();
                // Game fields are floats: a value beyond their range would arrive as infinity.
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                    mismatch(named, prop.name, type, *v, "out of range");
                }
                prop.value = d;
                break;
            }
            case TiledPropertyType::Bool:
                if (!v->is_boolean()) mismatch(named, prop.name, type, *v);
                prop.value = v->get<bool>();
                break;
            case TiledPropertyType::Color: {
                Color c;
                // The string test must come first: get<std::string>() on another kind of value
                // would throw the JSON library's own exception instead of a level fault.
                if (!v->is_string() || !parseTiledColor(v->get<std::string>(), c)) {
                    mismatch(named, prop.name, type, *v, "not a colour like \"#ffa0b0c0\"");
                }
                prop.value = c;
                break;
            }
        }
        props.items.push_back(std::move(prop));
        // prop was moved from in the line above, so the name is taken from the stored copy.
        names.insert(props.items.back().name);
    }
    return props;
}

}  // namespace eng
