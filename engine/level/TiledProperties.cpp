/*
 * Names property types for messages and finds properties by a linear scan; the typed lookup gives
 * null both for a missing name and for a wrong type.
 */
#include "engine/level/TiledProperties.h"

namespace eng {

const char* tiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::String: return "string";
        case TiledPropertyType::Int: return "int";
        case TiledPropertyType::Float: return "float";
        case TiledPropertyType::Bool: return "bool";
        case TiledPropertyType::Color: return "color";
        case TiledPropertyType::File: return "file";
        case TiledPropertyType::Object: return "object";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "?";
}

const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (const auto& p : items) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const TiledProperty* TiledProperties::find(std::string_view name, TiledPropertyType type) const {
    const TiledProperty* p = find(name);
    return p && p->type == type ? p : nullptr;
}

}  // namespace eng
