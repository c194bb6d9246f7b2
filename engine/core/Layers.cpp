/*
 * Keeps the layer names and a collision matrix with one 32-bit row per layer, where bit b of row a
 * says whether a and b collide. Loading resets both, then reads the names before the ignore pairs,
 * because find must resolve those pairs against the new names. A load that fails after the reset
 * leaves what it had read so far in the table.
 */
#include "engine/core/Layers.h"

#include <cctype>

#include "engine/core/JsonLimits.h"

namespace eng {

LayerTable::LayerTable() {
    matrix_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
}

const std::string& LayerTable::name(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names_[static_cast<size_t>(layer)];
}

std::optional<int> LayerTable::find(const std::string& n) const {
    for (int i = 0; i < kCount; ++i)
        if (!names_[static_cast<size_t>(i)].empty() && names_[static_cast<size_t>(i)] == n) return i;
    // Names are tried first, so a layer actually named "8" wins over index 8. Otherwise "31" gives
    // 31, while "32" is out of range and gives nothing. The two-character limit keeps std::stoi
    // from overflowing.
    if (!n.empty() && n.size() <= 2 && std::isdigit(static_cast<unsigned char>(n[0]))) {
        int v = std::stoi(n);
        if (v >= 0 && v < kCount) return v;
    }
    return std::nullopt;
}

std::uint32_t LayerTable::mask(std::initializer_list<const char*> list) const {
    std::uint32_t m = 0;
    // Each name found sets the bit of its index: layers 0 and 8 give 1 + 256 = 257. A name not
    // found adds no bit.
    for (const char* n : list)
        if (auto i = find(n)) m |= 1u << *i;
    return m;
}

bool LayerTable::collides(int a, int b) const {
    // Checked before the shift, since shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

// Writes both rows so the matrix stays symmetric and the order of the arguments never matters to
// collides.
void LayerTable::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    auto set = [on](std::uint32_t& row, int bit) {
        if (on) row |= 1u << bit;
        else row &= ~(1u << bit);
    };
    set(matrix_[static_cast<size_t>(a)], b);
    set(matrix_[static_cast<size_t>(b)], a);
}

bool LayerTable::load(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object()) {
        error = "expected an object with \"layers\"";
        return false;
    }
    names_.fill(std::string());
    names_[0] = "Default";
    matrix_.fill(0xFFFFFFFFu);
    for (auto& [key, value] : j["layers"].items()) {
        // Stays -1 when std::stoi throws, so the range check below also rejects keys that are not
        // numbers.
        int idx = -1;
        try {
            idx = std::stoi(key);
        } catch (...) {
        }
        if (idx < 0 || idx >= kCount || !value.is_string()) {
            error = "bad layer entry \"" + key + "\"";
            return false;
        }
        names_[static_cast<size_t>(idx)] = value.get<std::string>();
    }
    if (j.contains("ignore")) {
        if (!j["ignore"].is_array()) {
            error = "\"ignore\" must be a list of pairs";
            return false;
        }
        for (const auto& pair : j["ignore"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = "bad ignore pair " + eng::jsonExcerpt(pair);
                return false;
            }
            auto a = pair[0].get<std::string>();
            auto b = pair[1].get<std::string>();
            auto ia = find(a);
            if (!ia) {
                error = "unknown layer \"" + a + "\" in ignore pair";
                return false;
            }
            if (b == "*") {
                // The loop includes the layer itself, so its own objects stop colliding with each
                // other too.
                for (int k = 0; k < kCount; ++k) setCollides(*ia, k, false);
                continue;
            }
            auto ib = find(b);
            if (!ib) {
                error = "unknown layer \"" + b + "\" in ignore pair";
                return false;
            }
            setCollides(*ia, *ib, false);
        }
    }
    return true;
}

}  // namespace eng
