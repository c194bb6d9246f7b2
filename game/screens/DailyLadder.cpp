/*
 * Decides whether the daily popup shows and pays its rewards, keeping all progress in the store
 * under the date, the day count and the collected mark. check compares today with the stored date,
 * so recordLogin must come after it; pay handles the coin days and claimOutfit the outfit.
 */
#include "game/screens/DailyLadder.h"

#include "game/screens/CoinBalance.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"

namespace game {
namespace {
// The record may hold fewer slots than this one; a missing slot counts as not owned.
bool outfitOwned(const ListDataStore& outfits) {
    return outfits.player.size() > DailyLadder::kOutfitSlot && outfits.player[DailyLadder::kOutfitSlot];
}
}  // namespace

std::int32_t DailyLadder::coinsFor(std::int32_t countDay) {
    // Days count from 1 and the array from 0, so day 3 reads entry 2, which is 200 coins.
    if (countDay < 1 || countDay > static_cast<std::int32_t>(kCoins.size())) return 0;
    return kCoins[static_cast<std::size_t>(countDay - 1)];
}

std::int32_t DailyLadder::payoutFor(std::int32_t countDay, bool doubled) {
    return coinsFor(countDay) * (doubled ? kVideoFactor : 1);
}

bool DailyLadder::check(eng::PreferencesStore& store, std::string_view today, const ListDataStore& outfits) {
    // Only a difference matters, not which date is later, so a clock set back also opens a new
    // day.
    if (readText(store, SaveKeys::kDateLogin) != today) writeInt(store, SaveKeys::kDLRewad, 0);
    if (readInt(store, SaveKeys::kDLRewad) == 1) return false;
    // The mark is set while this call still returns true: the popup shows now, and the next check
    // on the same recorded date stops above.
    if (readInt(store, SaveKeys::kCountDay) >= kOutfitDay && outfitOwned(outfits))
        writeInt(store, SaveKeys::kDLRewad, 1);
    return true;
}

void DailyLadder::recordLogin(eng::PreferencesStore& store, std::string_view today) {
    writeText(store, SaveKeys::kDateLogin, today);
}

DailyLadder::Payout DailyLadder::pay(eng::PreferencesStore& store, bool doubled) {
    Payout p;
    // Equal ends tell the caller that nothing was paid if the outfit day returns early.
    p.from = p.to = readInt(store, SaveKeys::kCoin);
    const std::int32_t day = readInt(store, SaveKeys::kCountDay);
    if (day >= kOutfitDay) return p;
    // Day 3 doubled on a balance of 100 stores 100 + 400 = 500.
    p.to = CoinBalance::add(p.from, payoutFor(day, doubled));
    writeInt(store, SaveKeys::kCoin, p.to);
    // A stored day of 0 or less pays nothing but still climbs, as collecting always did.
    writeInt(store, SaveKeys::kCountDay, day + 1);
    writeInt(store, SaveKeys::kDLRewad, 1);
    return p;
}

void DailyLadder::claimOutfit(eng::PreferencesStore& store, ListDataStore& outfits) {
    // Grows a short record just far enough, with new slots not owned; longer ones keep their size.
    if (outfits.player.size() <= kOutfitSlot) outfits.player.resize(kOutfitSlot + 1, false);
    outfits.player[kOutfitSlot] = true;
    writeInt(store, SaveKeys::kDLRewad, 1);
}

}  // namespace game
