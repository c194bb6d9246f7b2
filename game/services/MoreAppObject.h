#pragma once
// One of the maker's other apps, as the native SDK's more-apps text lists them. `info` and
// `status` are never filled. `parseList` reads that text, which comes from outside the program:
// it is capped in size, never throws, and reads a value that is not a string as "".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MoreAppObject {
    /// A list far longer than any maker's catalogue is not read at all.
    static constexpr std::size_t kMaxText = 256 * 1024;

    std::string icon;
    std::string info;
    std::string id;
    std::string name;
    std::string package_name;
    std::string status;
    std::string url;

    /// The records of a JSON array of objects, in array order; an element that is not an
    /// object gives a record of empty strings. Nothing for a text that is empty, too long, not
    /// JSON or not an array.
    static std::optional<std::vector<MoreAppObject>> parseList(std::string_view text);

    friend bool operator==(const MoreAppObject&, const MoreAppObject&) = default;
};

}  // namespace game
