#pragma once
// The outfit record, stored as JSON under "data_store": {"player":[true,true,true,true]}.
// Entry i is true when outfit slot i is owned.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

struct ListDataStore {
    /// The main menu addresses slots 0 to 3, so a record has at least this many entries.
    static constexpr std::size_t kOutfitSlots = 4;

    std::vector<bool> player;

    /// The main menu's record while none is stored: every slot owned from the first start.
    static ListDataStore builtInDefault();

    std::string toJson() const;
    /// The record in `text`, or nothing when it is not one (not JSON, no boolean array
    /// "player", fewer than kOutfitSlots entries). Never throws.
    static std::optional<ListDataStore> parse(std::string_view text, std::string* why = nullptr);
    /// As parse; a text that is not a record gives the built-in default and one log line.
    static ListDataStore fromJson(std::string_view text, std::string_view where);

    friend bool operator==(const ListDataStore&, const ListDataStore&) = default;
};

}  // namespace game

namespace eng {

/// The record as scene data, in its stored form: {"player": [true, true, true, true]}.
template <>
struct FieldCodec<game::ListDataStore> {
    static bool read(const Json& j, game::ListDataStore& out, LoadContext& ctx) {
        std::string why;
        auto record = game::ListDataStore::parse(j.dump(), &why);
        if (!record) {
            ctx.error("not an outfit record: " + why);
            return false;
        }
        out = *record;
        return true;
    }
    static Json write(const game::ListDataStore& v) { return Json::parse(v.toJson()); }
};

}  // namespace eng
