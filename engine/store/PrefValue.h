#pragma once
// What one preferences key holds: a 32-bit signed integer or a text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace eng {

using PrefValue = std::variant<std::int32_t, std::string>;

/// Hashes std::string and std::string_view alike, so lookups by a view build no string.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace eng
