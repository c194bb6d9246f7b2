// The coin gift's rest: the moment stored when it is taken, the time left read back from it
// (held to six hours when the clock was set back), and the countdown's text.
#include <gtest/gtest.h>

#include <chrono>

#include "game/screens/CoinGift.h"
#include "game/screens/DateText.h"

namespace {

using namespace std::chrono;
using game::CoinGift;

const CoinGift::Clock::time_point kNoon = sys_days{2026y / March / 5} + 12h;

TEST(CoinGiftTest, TakingTheGiftStoresSixHoursAheadInWholeSeconds) {
    EXPECT_EQ(CoinGift::restUntilText(kNoon), "03/05/2026 18:00:00");
    EXPECT_EQ(CoinGift::restUntilText(kNoon + 700ms), "03/05/2026 18:00:00");
    EXPECT_EQ(CoinGift::restUntilText(sys_days{2026y / March / 5} + 21h + 30min), "03/06/2026 03:30:00");
    auto left = CoinGift::timeLeft(CoinGift::restUntilText(kNoon + 700ms), kNoon + 700ms);
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, 6h - 700ms);  // never more than six hours
}

TEST(CoinGiftTest, TimeLeftIsNothingWhenTheGiftCanBeTakenAndAtMostSixHours) {
    struct Case {
        const char* stored;
        std::optional<milliseconds> left;
    } cases[] = {
        {"", std::nullopt},
        {"not a date", std::nullopt},
        {"03/05/2026 12:00:00", std::nullopt},       // the moment has come
        {"03/05/2026 11:00:00", std::nullopt},
        {"03/05/2026 14:00:00", milliseconds{2h}},
        {"03/05/2026 18:00:00", milliseconds{6h}},
        {"03/06/2026 12:00:00", milliseconds{6h}},   // clock set back a day: six hours at most
        {"12/31/9999 23:59:59", milliseconds{6h}},
    };
    for (const auto& c : cases) EXPECT_EQ(CoinGift::timeLeft(c.stored, kNoon), c.left) << c.stored;
}

TEST(CoinGiftTest, CountdownShowsTwoDigitPartsAndNeverANegativeFigure) {
    struct Case {
        milliseconds left;
        const char* text;
    } cases[] = {
        {6h, "06:00:00"},           {5h + 59min + 59s, "05:59:59"}, {10500ms, "00:00:10"},
        {999ms, "00:00:00"},        {0ms, "00:00:00"},              {-500ms, "00:00:00"},
        {-2h, "00:00:00"},          {125h + 1s, "125:00:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(CoinGift::countdownText(c.left), c.text) << c.left.count();
}

}  // namespace
