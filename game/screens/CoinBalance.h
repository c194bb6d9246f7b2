#pragma once
// Adding coins to the balance. The balance is stored as a 32-bit integer; a gain that would pass
// its limit stops at the limit instead of wrapping round to a debt (a balance edited up to near
// the limit, or a long run of doubled rewards, must never turn into a negative figure).
#include <cstdint>
#include <limits>

namespace game {

/// `balance` + `gain`, held to the range of a 32-bit signed integer.
constexpr std::int32_t addCoins(std::int32_t balance, std::int64_t gain) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + gain;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace game
