/*
 * Turns a level's record into JSON text and back. Reading is all or nothing: parse gives either a
 * complete record or a reason for refusing, and fromJson answers a refusal with a log line and a
 * blank record.
 */
#include "game/screens/dataLevel.h"

#include "engine/core/Log.h"
#include "game/screens/RecordJson.h"

namespace game {

std::string dataLevel::toJson() const {
    record::Json j;
    j["bestScore"] = bestScore;
    j["star"] = star;
    return j.dump();
}

std::optional<dataLevel> dataLevel::parse(std::string_view text, std::string* why) {
    std::string reason;
    // Wrapped in a lambda so each early return passes through the one place that hands out the
    // reason.
    auto result = [&]() -> std::optional<dataLevel> {
        auto j = record::parseObject(text, reason);
        if (!j) return std::nullopt;
        const record::Json* score = record::member(*j, "bestScore", &record::Json::is_number_integer, reason);
        const record::Json* stars = record::member(*j, "star", &record::Json::is_array, reason);
        if (!score || !stars) return std::nullopt;
        dataLevel d;
        auto s = record::int32(*score);
        if (!s) {
            reason = "bestScore out of range";
            return std::nullopt;
        }
        d.bestScore = *s;
        // Checked before the loop, which indexes all kStars entries of the array.
        if (stars->size() != kStars) {
            reason = "star needs exactly " + std::to_string(kStars) + " entries";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < kStars; ++i) {
            if (!(*stars)[i].is_boolean()) {
                reason = "star holds a value that is not true or false";
                return std::nullopt;
            }
            d.star[i] = (*stars)[i].get<bool>();
        }
        return d;
    }();
    // `why` is left untouched on success.
    if (!result && why) *why = reason;
    return result;
}

dataLevel dataLevel::fromJson(std::string_view text, std::string_view where) {
    std::string why;
    if (auto d = parse(text, &why)) return *d;
    eng::logLine(std::string(where) + ": stored level record " + record::excerpt(text) + " is unreadable (" +
                 why + "); using a fresh record");
    // Score 0 and no stars.
    return {};
}

}  // namespace game
