#pragma once
// The 32 named layers and which pairs of layers collide. Read from assets/layers.json:
//   { "layers": { "0": "Default", "8": "player", ... },
//     "ignore": [["die", "*"], ["player", "hit"], ...] }
// Every pair collides unless listed under "ignore" ("*" stands for every layer).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace eng {

class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();
    /// Loads the table; false with a message when the JSON is malformed.
    bool load(const Json& j, std::string& error);

    const std::string& name(int layer) const;
    /// The index of a named layer, or of a number given as text ("8").
    std::optional<int> find(const std::string& name) const;
    /// Bit mask of the named layers; unknown names are ignored and reported in `unknown`.
    std::uint32_t mask(std::initializer_list<const char*> names) const;

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool on);
    std::uint32_t collisionMask(int layer) const { return matrix_[static_cast<size_t>(layer & 31)]; }

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> matrix_;
};

}  // namespace eng
