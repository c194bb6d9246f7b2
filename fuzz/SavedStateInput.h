#pragma once
// One outside text through every reader of the saved state: the three record parsers and the
// gift date-time text. Shared by the fuzz target and by the unit test that replays the inputs
// kept under tests/data/store/fuzz/. Returns what went wrong, or empty when every reader
// behaved: no throw, and whatever was accepted writes back to a text that reads the same.
#include <string>
#include <string_view>

#include "game/screens/DateText.h"
#include "game/screens/ListDataStore.h"
#include "game/screens/NotificationData.h"
#include "game/screens/dataLevel.h"

namespace fuzz {

template <class Record>
std::string checkRecord(std::string_view text, const char* name) {
    auto parsed = Record::parse(text);
    Record read = Record::fromJson(text, name);
    if (!parsed) return {};
    if (!(read == *parsed)) return std::string(name) + ": fromJson and parse disagree";
    std::string written = parsed->toJson();
    auto again = Record::parse(written);
    if (!again || !(*again == *parsed)) return std::string(name) + ": its own text reads differently";
    if (again->toJson() != written) return std::string(name) + ": writing is not stable";
    return {};
}

inline std::string checkSavedStateInput(std::string_view text) {
    try {
        for (const std::string& problem : {checkRecord<game::dataLevel>(text, "datalevel"),
                                           checkRecord<game::ListDataStore>(text, "data_store"),
                                           checkRecord<game::NotificationData>(text, "notification_data")})
            if (!problem.empty()) return problem;
        if (auto moment = game::parseGiftDateText(text)) {
            // The form has exactly one spelling of each moment.
            if (game::giftDateText(*moment) != text) return "gift: the moment writes back differently";
        }
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    }
    return {};
}

}  // namespace fuzz
