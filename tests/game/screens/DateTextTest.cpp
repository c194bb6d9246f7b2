// The stored date texts: the login date's ambiguous digits, and the gift moment's fixed form,
// read back by hand with every field checked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/screens/DateText.h"
#include "game/screens/OutfitSkin.h"

namespace {

using namespace std::chrono;
using game::giftAvailable;
using game::giftDateText;
using game::parseGiftDateText;

// Checks the two stored date texts and the skin names. The login text is only written, whereas the
// gift text has to survive a round trip through its parser, and the gift's availability is then
// decided from that same text and a given moment.
TEST(DateText, LoginDateJoinsDayMonthAndYearWithoutZeros) {
    EXPECT_EQ(game::loginDateText(2024y / March / 5), "532024");
    EXPECT_EQ(game::loginDateText(2024y / December / 17), "17122024");
    // 1 December and 11 February both come out as 1122024, so the text can be compared with
    // another but not turned back into a date.
    EXPECT_EQ(game::loginDateText(sys_days{2024y / December / 1}), "1122024");
    EXPECT_EQ(game::loginDateText(sys_days{2024y / February / 11}), "1122024");
    EXPECT_EQ(game::loginDateText(2030y / October / 10), "10102030");
}

TEST(DateText, GiftMomentIsWrittenInUtcAndReadBack) {
    sys_seconds moment = sys_days{2024y / March / 5} + 14h + 7min + 9s;
    EXPECT_EQ(giftDateText(moment), "03/05/2024 14:07:09");
    EXPECT_EQ(parseGiftDateText("03/05/2024 14:07:09"), moment);
    // The last second of a leap day puts hour, minute and second at their highest values on a date
    // that exists only in some years.
    sys_seconds leapEve = sys_days{2024y / February / 29} + 23h + 59min + 59s;
    EXPECT_EQ(parseGiftDateText(giftDateText(leapEve)), leapEve);
    EXPECT_EQ(giftDateText(sys_days{1999y / December / 31}), "12/31/1999 00:00:00");
}

TEST(DateText, GiftTextsThatAreNotAMomentAreRefused) {
    // Several of these have the right length of 19 characters, so length alone cannot refuse them:
    // a sign in a digit's place, as in "+3" or "-5", or 29 February in 2023, which is not a leap
    // year.
    for (const char* text : {"", "03/05/2024", "03/05/2024 14:07", "3/5/2024 14:07:09", "03/05/2024 14:07:09 ",
                             " 03/05/2024 14:07:0", "13/05/2024 14:07:09", "00/05/2024 14:07:09",
                             "02/30/2024 14:07:09", "02/29/2023 14:07:09", "03/00/2024 14:07:09",
                             "03/05/2024 24:00:00", "03/05/2024 14:60:00", "03/05/2024 14:07:60",
                             "03-05-2024 14:07:09", "03/05/2024T14:07:09", "+3/05/2024 14:07:09",
                             "03/-5/2024 14:07:09", "03/05/20x4 14:07:09", "05.03.2024 14:07:09",
                             "3/5/2024 2:07:09 PM"})
        EXPECT_EQ(parseGiftDateText(text), std::nullopt) << text;
}

TEST(DateText, GiftRestsUntilTheStoredMomentUnlessTheTextNamesNone) {
    // The stored moment itself already counts as available; one second earlier does not.
    sys_seconds until = sys_days{2024y / March / 5} + 14h;
    std::string stored = giftDateText(until);
    EXPECT_FALSE(giftAvailable(stored, until - 1s));
    EXPECT_TRUE(giftAvailable(stored, until));
    EXPECT_TRUE(giftAvailable("", until - 1h));
    // This names the same moment in another form. The parser refuses it, so the gift is available
    // even an hour early and an unreadable text cannot lock it.
    EXPECT_TRUE(giftAvailable("5.3.2024 14:00:00", until - 1h));
}

TEST(OutfitSkin, PlayerValuesNameTheirSkins) {
    EXPECT_EQ(game::skinForPlayer(1), "Bo 1");
    EXPECT_EQ(game::skinForPlayer(2), "Bo 3");
    EXPECT_EQ(game::skinForPlayer(3), "Bo 2");
    for (int other : {0, 4, -1, 100}) EXPECT_EQ(game::skinForPlayer(other), std::nullopt) << other;
}

}  // namespace
