#pragma once
// One outside text through every reader of the saved state: the three record parsers, the
// gift date-time text with the rest it leaves, and the clock texts tests put on the command
// line and in scripts. Shared by the fuzz target and by the unit test that replays the inputs
// kept under tests/data/store/fuzz/. Returns what went wrong, or empty when every reader
// behaved: no throw, and whatever was accepted writes back to a text that reads the same.
#include <string>
#include <string_view>

#include <chrono>

#include "engine/platform/ClockText.h"
#include "game/screens/CoinGift.h"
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
        // Whatever the stored text, the rest left is nothing or up to six hours, from any now.
        using namespace std::chrono;
        for (auto now : {game::CoinGift::Clock::time_point{}, game::CoinGift::Clock::time_point{sys_days{2026y / 3 / 5}},
                         game::CoinGift::Clock::time_point{sys_days{2262y / 1 / 1}}}) {
            auto left = game::CoinGift::timeLeft(text, now);
            if (left && (*left <= milliseconds::zero() || *left > game::CoinGift::kRest))
                return "gift: a rest outside (0, 6 h]";
            if (left && game::CoinGift::countdownText(*left).find('-') != std::string::npos)
                return "gift: a countdown with a negative figure";
        }
        if (auto moment = eng::parseUtcMoment(text)) {
            if (eng::parseUtcMoment(eng::utcMomentText(*moment)) != moment) return "clock: the moment reads back differently";
        }
        if (auto step = eng::parseClockStep(text); step && *step < milliseconds::zero())
            return "clock: a step backwards";
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    }
    return {};
}

}  // namespace fuzz
