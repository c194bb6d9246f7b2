#pragma once
// The daily login reward's seven-step ladder and the decisions of the daily popup, kept apart
// from the menu's widgets so that every rule can be checked on a bare store.
//
// "Count_Day" names the next reward to collect, from 1: days 1 to 6 pay coins (doubled when the
// player watched a video first), day 7 and every day after it owns outfit slot 3. The ladder
// climbs one step per collected reward, never with the calendar, so a missed day costs nothing.
// "DLRewad" is 1 once the reward of the date in "DateLogin" was collected.
//
// Calls: `check` once at each creation of the menu, before the menu writes today's date under
// "DateLogin" (`recordLogin`); `pay` when a coin reward is collected; `claimOutfit` when the
// seventh one is.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/store/PreferencesStore.h"
#include "game/screens/ListDataStore.h"

namespace game {

class DailyLadder {
public:
    /// Coins paid by the collect button on days 1 to 6.
    static constexpr std::array<std::int32_t, 6> kCoins = {50, 100, 200, 500, 1000, 2000};
    /// What watching the video first multiplies the day's coins by.
    static constexpr std::int32_t kVideoFactor = 2;
    /// From this "Count_Day" on the reward is the outfit slot, and there is no video to double.
    static constexpr std::int32_t kOutfitDay = 7;
    /// The outfit slot the seventh reward owns.
    static constexpr std::size_t kOutfitSlot = 3;

    /// The collect button's coins for `countDay` (0 outside days 1 to 6).
    static std::int32_t coinsFor(std::int32_t countDay);
    /// The day's coins, doubled when `doubled`.
    static std::int32_t payoutFor(std::int32_t countDay, bool doubled);

    /// Whether the daily popup shows at this menu creation, `today` being the date text of the
    /// current UTC date. A date other than the stored one starts a new day ("DLRewad" = 0).
    /// Once the ladder has reached the outfit and the outfit is owned, there is nothing left to
    /// collect: the popup then shows once per date (the showing counts as that date's reward)
    /// instead of at every menu opening.
    static bool check(eng::PreferencesStore& store, std::string_view today, const ListDataStore& outfits);
    /// Writes `today` under "DateLogin" (the menu does it right after the check).
    static void recordLogin(eng::PreferencesStore& store, std::string_view today);

    struct Payout {
        std::int32_t from = 0;  ///< the stored balance before
        std::int32_t to = 0;    ///< the stored balance after (held at the 32-bit limit)
    };
    /// Collects the coins of the current "Count_Day": raises "coin" once, moves "Count_Day" on
    /// by one and marks the date's reward collected. Nothing is paid or moved from day 7 on.
    static Payout pay(eng::PreferencesStore& store, bool doubled);
    /// The seventh reward: owns the outfit slot in `outfits` (the caller saves the record) and
    /// marks the date's reward collected; "Count_Day" stays. Collecting it again changes nothing.
    static void claimOutfit(eng::PreferencesStore& store, ListDataStore& outfits);
};

}  // namespace game
