// The daily login reward of the main menu: the check at the menu's creation, the popup's collect
// buttons and the video that doubles the day's coins. The ladder's rules live in DailyLadder.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Tween.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/screens/DailyLadder.h"
#include "game/screens/DateText.h"
#include "game/screens/MenuControl.h"
#include "game/screens/SavedState.h"
#include "game/services/AdsControl.h"

namespace game {

namespace {
/// The doubling video's id for the payout.
constexpr const char* kDoubled = "x2";
constexpr const char* kBonusTween = "bonus";
/// The figure of the seventh reward, which pays an outfit instead of coins.
constexpr const char* kOutfitPrize = "New outfit";

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

std::string MenuControl::todayText() const {
    const auto* clock = runtime().get<eng::Clock>();
    const auto now = clock ? clock->now() : eng::Clock().now();
    return loginDateText(std::chrono::floor<std::chrono::days>(now));
}

void MenuControl::CheckDayLogin() {
    show(collectActive, false);
    show(collectInvi, true);
    show(x2, true);
    auto* store = runtime().get<eng::PreferencesStore>();
    if (!store) return;
    const std::string today = todayText();
    const bool due = DailyLadder::check(*store, today, listdata);
    // The figure shows what the collect button pays today; the video doubles it.
    const int day = readInt(*store, SaveKeys::kCountDay);
    if (txtCoinBonus)
        txtCoinBonus->text = day >= DailyLadder::kOutfitDay ? kOutfitPrize : std::to_string(DailyLadder::coinsFor(day));
    show(dailyObj, due);
    DailyLadder::recordLogin(*store, today);
}

void MenuControl::CollectInvi() {
    auto* store = runtime().get<eng::PreferencesStore>();
    if (!store) return;
    if (readInt(*store, SaveKeys::kCountDay) < DailyLadder::kOutfitDay) {
        get_Coin("x1");
        return;
    }
    // The seventh reward: the outfit slot. The popup stays open; collecting again changes nothing.
    DailyLadder::claimOutfit(*store, listdata);
    Save_Store();
    Load_Button();
}

void MenuControl::CallX2() {
    AdsControl* ads = AdsControl::Instance;
    if (!ads || !ads->ReadyReward()) {
        show(notads, true);
        return;
    }
    ads->ShowRewardedAds(eng::whileAlive(*this, [this] {
        const auto* store = runtime().get<eng::PreferencesStore>();
        const int day = store ? readInt(*store, SaveKeys::kCountDay) : 0;
        // The figure counts today's real reward up to the doubled one that CollectX2 pays.
        const float from = static_cast<float>(DailyLadder::payoutFor(day, false));
        const float to = static_cast<float>(DailyLadder::payoutFor(day, true));
        eng::Tween::run(*this, kBonusTween, from, to, kCountUpSeconds, [this](float v) { CallBackGoldx2(v); });
        show(collectInvi, false);
        show(collectActive, true);
        show(x2, false);
    }));
}

void MenuControl::CollectX2() { get_Coin(kDoubled); }

void MenuControl::CloseDaily() { show(dailyObj, false); }

void MenuControl::get_Coin(std::string id) {
    auto* store = runtime().get<eng::PreferencesStore>();
    if (!store) return;
    const DailyLadder::Payout paid = DailyLadder::pay(*store, id == kDoubled);
    // The store holds the new balance already; the menu's own figure counts up to it.
    GainCoins(paid.to - paid.from);
    show(dailyObj, false);
}

void MenuControl::CallBackGoldx2(float v) {
    if (txtCoinBonus) txtCoinBonus->text = std::to_string(static_cast<long long>(v));
}

}  // namespace game
