#pragma once
// The named sorting layers in drawing order, back to front. Read from "sortingLayers" in
// assets/layers.json; a renderer on a name not in the list draws with "Default".
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class SortingLayers {
public:
    SortingLayers();
    /// Takes the list from a layers.json object; false with a message when it is malformed
    /// (the previous list stays).
    bool load(const Json& layersFile, std::string& error);
    /// Position of the layer in drawing order; unknown names give the position of "Default".
    int order(const std::string& name) const;
    bool known(const std::string& name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace eng
