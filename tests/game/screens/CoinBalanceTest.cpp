// The balance never wraps round when coins are added or spent, and reads as a player expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/screens/CoinBalance.h"

namespace {

using game::CoinBalance;
// Checks that coin sums stop at both ends of the signed 32-bit range, and that the HUD text fills
// up to six digits without cutting longer figures.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CoinBalance, AddsAndHoldsAtTheLimits) {
    struct Case {
        std::int32_t balance, amount, sum;
    };
    // kMax - 10 plus 200 would pass the top by 190 and is held at kMax, while kMax plus -kMax is
    // an ordinary sum.
    const Case cases[] = {
        {10, 5, 15}, {kMax - 1, 1, kMax}, {kMax, 1, kMax}, {kMax - 10, 200, kMax},
        {5, -200, -195}, {kMin, -1, kMin}, {kMax, -kMax, 0},
    };
    for (const auto& k : cases) EXPECT_EQ(CoinBalance::add(k.balance, k.amount), k.sum) << k.balance << " + " << k.amount;
}

TEST(CoinBalance, HudTextPadsBalancesAndShowsADebtPlainly) {
    EXPECT_EQ(CoinBalance::hudText(0), "000000");
    EXPECT_EQ(CoinBalance::hudText(42), "000042");
    EXPECT_EQ(CoinBalance::hudText(kMax), "2147483647");
    EXPECT_EQ(CoinBalance::hudText(-5), "-5");
    // kMin has no positive counterpart in 32 bits, so negating it to print the digits would
    // overflow.
    EXPECT_EQ(CoinBalance::hudText(kMin), "-2147483648");
}

}  // namespace
