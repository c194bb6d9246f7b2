/*
 * Turns the list of notification ids into JSON text and back. parse is strict and hands back a
 * reason on failure, while fromJson wraps it for callers that want a usable list whatever the text
 * holds.
 */
#include "game/screens/NotificationData.h"

#include "engine/core/Log.h"
#include "game/screens/RecordJson.h"

namespace game {

std::string NotificationData::toJson() const {
    record::Json j;
    j["notificationID"] = notificationID;
    return j.dump();
}

std::optional<NotificationData> NotificationData::parse(std::string_view text, std::string* why) {
    std::string reason;
    // The lambda gathers every early return in one place, so the reason is copied to the caller
    // once, below.
    auto result = [&]() -> std::optional<NotificationData> {
        auto j = record::parseObject(text, reason);
        if (!j) return std::nullopt;
        const record::Json* ids = record::member(*j, "notificationID", &record::Json::is_array, reason);
        if (!ids) return std::nullopt;
        NotificationData r;
        for (const auto& v : *ids) {
            auto id = record::int32(v);
            // One bad entry rejects the whole list: [1,"a"] gives nothing, not [1].
            if (!id) {
                reason = "notificationID holds a value that is not a 32-bit integer";
                return std::nullopt;
            }
            r.notificationID.push_back(*id);
        }
        return r;
    }();
    // On success the caller's string is left untouched.
    if (!result && why) *why = reason;
    return result;
}

NotificationData NotificationData::fromJson(std::string_view text, std::string_view where) {
    std::string why;
    if (auto r = parse(text, &why)) return *r;
    eng::logLine(std::string(where) + ": stored notification list " + record::excerpt(text) +
                 " is unreadable (" + why + "); using an empty list");
    return {};
}

}  // namespace game
