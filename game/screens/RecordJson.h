#pragma once
// Checked reads of the plain JSON records. Stored text comes from outside the program (a file
// anyone can edit), so every member is checked for presence, type and range before use; a
// failure names the member and never throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonLimits.h"

namespace game::record {

using Json = nlohmann::ordered_json;

/// Longer texts are not records of this game; refusing them bounds the parser's work.
inline constexpr std::size_t kMaxRecordText = 64 * 1024;

/// Parses `text` as a JSON object, or says why not.
inline std::optional<Json> parseObject(std::string_view text, std::string& why) {
    if (text.size() > kMaxRecordText) {
        why = "longer than " + std::to_string(kMaxRecordText) + " bytes";
        return std::nullopt;
    }
    if (std::string deep = eng::jsonNestingProblem(text); !deep.empty()) {
        why = deep;
        return std::nullopt;
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

/// The member `name` when it is present and `is` (e.g. &Json::is_array) holds for it.
inline const Json* member(const Json& object, const char* name, bool (Json::*is)() const noexcept,
                          std::string& why) {
    auto it = object.find(name);
    if (it == object.end()) {
        why = std::string("no member \"") + name + "\"";
        return nullptr;
    }
    if (!((*it).*is)()) {
        why = std::string("member \"") + name + "\" has the wrong type";
        return nullptr;
    }
    return &*it;
}

/// A JSON integer that fits a 32-bit signed integer; floats and larger numbers are refused.
inline std::optional<std::int32_t> int32(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

/// Shortens a stored text for a log line.
inline std::string excerpt(std::string_view text) {
    constexpr std::size_t kShown = 80;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

}  // namespace game::record
