/*
 * Works out when the gift's rest ends, how much of it is left and how the countdown reads.
 */
#include "game/screens/CoinGift.h"

#include <algorithm>
#include <cstdio>

#include "game/screens/DateText.h"

namespace game {

using namespace std::chrono;

std::string CoinGift::restUntilText(Clock::time_point now) {
    // Rounded down before the rest is added, so a fraction of a second never lengthens it.
    return giftDateText(floor<seconds>(now) + kRest);
}

std::optional<milliseconds> CoinGift::timeLeft(std::string_view stored, Clock::time_point now) {
    auto until = parseGiftDateText(stored);
    if (!until) return std::nullopt;
    // In milliseconds before subtracting: a far moment in nanoseconds would overflow.
    const milliseconds left = *until - time_point_cast<milliseconds>(now);
    // A moment equal to now is already over, so a returned rest is above zero.
    if (left <= milliseconds::zero()) return std::nullopt;
    // A stored moment 30 hours ahead still gives 6 hours.
    return std::min<milliseconds>(left, kRest);
}

std::string CoinGift::countdownText(milliseconds left) {
    const long long total = std::max<long long>(0, duration_cast<seconds>(left).count());
    char buf[32];
    // 21599 seconds split into 5, 359 % 60 = 59 and 59: "05:59:59".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

}  // namespace game
