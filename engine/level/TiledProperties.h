#pragma once
// Custom properties as the level editor stores them: a list of {name, type, value}. The type says
// how the value was entered in the editor, so a level that writes "speed" as text instead of a
// number is caught when the map is read, not when a component field is set from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Vec.h"

namespace eng {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object };

/// The type's name as the editor writes it ("string", "int", ...).
const char* tiledPropertyTypeName(TiledPropertyType type);

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    /// string and file: the text (a file path as written, relative to the map); int: the number;
    /// object: the id of the object it points at (0 for none); float: the number; bool; color.
    std::variant<std::string, std::int32_t, double, bool, Color> value;

    bool operator==(const TiledProperty&) const = default;
};

/// The properties of one map, layer, tileset, tile or object, in the editor's order. Names are
/// unique within one list (the reader refuses duplicates).
class TiledProperties {
public:
    std::vector<TiledProperty> items;

    bool empty() const { return items.empty(); }
    /// The property of that name, or null.
    const TiledProperty* find(std::string_view name) const;
    /// The property of that name when it also has that type, or null.
    const TiledProperty* find(std::string_view name, TiledPropertyType type) const;
};

}  // namespace eng
