/*
 * Writes the outfit record as JSON text and reads it back with checks. parse refuses the whole
 * record at the first problem it meets, while fromJson builds on it and gives a usable record for
 * any text.
 */
#include "game/screens/ListDataStore.h"

#include "engine/core/Log.h"
#include "game/screens/RecordJson.h"

namespace game {

ListDataStore ListDataStore::builtInDefault() { return {std::vector<bool>(kOutfitSlots, true)}; }

std::string ListDataStore::toJson() const {
    record::Json j;
    j["player"] = player;
    return j.dump();
}

std::optional<ListDataStore> ListDataStore::parse(std::string_view text, std::string* why) {
    std::string reason;
    // The checks sit in a lambda so that each early return comes out at one place, where the
    // reason is copied if the caller asked for it.
    auto result = [&]() -> std::optional<ListDataStore> {
        auto j = record::parseObject(text, reason);
        if (!j) return std::nullopt;
        const record::Json* slots = record::member(*j, "player", &record::Json::is_array, reason);
        if (!slots) return std::nullopt;
        // Four entries are the minimum, not the exact count: three are refused, five are all kept.
        if (slots->size() < kOutfitSlots) {
            reason = "player needs at least " + std::to_string(kOutfitSlots) + " entries";
            return std::nullopt;
        }
        ListDataStore r;
        for (const auto& v : *slots) {
            // Numbers are not converted, so [1,1,1,1] is refused.
            if (!v.is_boolean()) {
                reason = "player holds a value that is not true or false";
                return std::nullopt;
            }
            r.player.push_back(v.get<bool>());
        }
        return r;
    }();
    if (!result && why) *why = reason;
    return result;
}

ListDataStore ListDataStore::fromJson(std::string_view text, std::string_view where) {
    std::string why;
    if (auto r = parse(text, &why)) return *r;
    eng::logLine(std::string(where) + ": stored outfit record " + record::excerpt(text) + " is unreadable (" +
                 why + "); using the built-in record");
    return builtInDefault();
}

}  // namespace game
