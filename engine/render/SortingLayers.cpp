/*
 * Keeps the layer names in a vector where a name's index is its drawing order; loading replaces
 * the whole list or nothing, and lookups are linear searches.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/JsonLimits.h"

namespace eng {

SortingLayers::SortingLayers() : names_{"bg", "Default", "fg", "ui"} {}

bool SortingLayers::load(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("sortingLayers")) return true;  // the built-in list
    const Json& list = j["sortingLayers"];
    if (!list.is_array() || list.empty()) {
        error = "\"sortingLayers\" must be a list of names";
        return false;
    }
    // Gathered aside, so a bad entry halfway leaves names_ untouched.
    std::vector<std::string> names;
    for (const auto& n : list) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            error = "\"sortingLayers\" must be a list of names, got " + eng::jsonExcerpt(n);
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    // order() falls back on "Default" without a further check; if it were absent, unknown names
    // would get the list's size as position.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        error = "\"sortingLayers\" must include \"Default\"";
        return false;
    }
    names_ = std::move(names);
    return true;
}

bool SortingLayers::known(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

// A duplicated name gets its first position. With the built-in list, "fg" gives 2 and an unknown
// name 1.
int SortingLayers::order(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) it = std::find(names_.begin(), names_.end(), "Default");
    return static_cast<int>(it - names_.begin());
}

}  // namespace eng
