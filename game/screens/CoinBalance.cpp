/*
 * Adds to a coin balance within 32-bit limits and formats it for the HUD.
 */
#include "game/screens/CoinBalance.h"

#include <cstdio>
#include <limits>

namespace game {

std::int32_t CoinBalance::add(std::int32_t balance, std::int32_t amount) {
    // Two 32-bit values cannot overflow in 64 bits: 2147483647 + 1 becomes 2147483648 here and is
    // then cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

std::string CoinBalance::hudText(std::int32_t balance) {
    // Zero padding would put the sign first: -5 would read -00005.
    if (balance < 0) return std::to_string(balance);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", kHudDigits, static_cast<int>(balance));
    return buf;
}

}  // namespace game
