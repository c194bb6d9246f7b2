#pragma once
// The record of one level, stored as JSON under "datalevel" + n:
//   {"bestScore":1200,"star":[true,false,true]}
// members named and ordered as the fields, no whitespace.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct dataLevel {
    static constexpr std::size_t kStars = 3;

    /// Best score reached in a won run of the level.
    std::int32_t bestScore = 0;
    /// Entry i is true once star pickup i was collected in a won run.
    std::array<bool, kStars> star{};

    std::string toJson() const;
    /// The record in `text`, or nothing when the text is not such a record: not JSON, a member
    /// missing or of the wrong type, a score outside 32 bits, not exactly three stars. `why`
    /// (when given) says what was wrong. Never throws.
    static std::optional<dataLevel> parse(std::string_view text, std::string* why = nullptr);
    /// As parse, but a text that is not a record gives a fresh record and one log line naming
    /// `where` (the key it came from).
    static dataLevel fromJson(std::string_view text, std::string_view where);

    friend bool operator==(const dataLevel&, const dataLevel&) = default;
};

}  // namespace game
