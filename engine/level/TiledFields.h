#pragma once
// Reading one JSON object of a level file with every member's type and range checked before it
// is converted. A fault throws LevelFault, whose text names the file, the place (the map, a layer,
// "object 12 in layer ...") and what is wrong; the loader catches it at its boundary, so nothing
// escapes into the game.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class LevelFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TiledFields {
public:
    /// Characters of the parser's own message kept in a level's error.
    static constexpr std::size_t kMaxMessageChars = 160;

    /// Faults unless `j` is a JSON object.
    TiledFields(const nlohmann::json& j, const std::string& file, std::string where);

    [[noreturn]] void fail(const std::string& what) const;
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    const nlohmann::json& json() const { return j_; }

    /// The member, or null when absent (a JSON null counts as absent).
    const nlohmann::json* find(const char* key) const;

    // Required members fault when absent; the overloads with a fallback use it when absent but
    // still fault on a member of the wrong type or out of range.
    std::string text(const char* key) const;
    std::string text(const char* key, const std::string& fallback) const;
    std::int64_t integer(const char* key, std::int64_t lo, std::int64_t hi) const;
    std::int64_t integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t fallback) const;
    /// Finite and within ±kMaxCoordinatePx.
    double number(const char* key) const;
    double number(const char* key, double fallback) const;
    bool boolean(const char* key) const;
    bool boolean(const char* key, bool fallback) const;
    const nlohmann::json& array(const char* key) const;
    /// Null when absent.
    const nlohmann::json* optionalArray(const char* key) const;

    /// Parses a file's text without exceptions; faults "not JSON" with the parser's position.
    static nlohmann::json parseText(std::string_view text, const std::string& file);
    /// A whole number as int64, without the silent narrowing of get<>; false for anything else.
    static bool asInteger(const nlohmann::json& v, std::int64_t& out);
    /// What a value is, for messages ("text", "a number", ...).
    static const char* describe(const nlohmann::json& v);
    /// Text from the file quoted for a message, cut short when long.
    static std::string quote(std::string_view s);

    /// Coordinates beyond this many pixels are refused: no level is that large, and floats lose
    /// whole pixels there.
    static constexpr double kMaxCoordinatePx = 1.0e7;

private:
    const nlohmann::json& member(const char* key) const;
    [[noreturn]] void wrongType(const char* key, const char* expected, const nlohmann::json& v) const;

    const nlohmann::json& j_;
    std::string file_;
    std::string where_;
};

}  // namespace eng
