#pragma once
// The ids of the scheduled local notifications, stored as JSON under "notification_data":
// {"notificationID":[1,2]}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct NotificationData {
    std::vector<std::int32_t> notificationID;

    std::string toJson() const;
    /// The record in `text`, or nothing when it is not one (not JSON, no array
    /// "notificationID", an entry that is not a 32-bit integer). Never throws.
    static std::optional<NotificationData> parse(std::string_view text, std::string* why = nullptr);
    /// As parse; a text that is not a record gives an empty list and one log line.
    static NotificationData fromJson(std::string_view text, std::string_view where);

    friend bool operator==(const NotificationData&, const NotificationData&) = default;
};

}  // namespace game
