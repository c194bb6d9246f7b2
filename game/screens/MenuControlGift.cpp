// The main menu's coin gift: 200 coins for a rewarded video, then a rest of six hours shown as a
// countdown. The rest lives in "gift" only; the countdown is rebuilt from it at every creation
// of the menu and every resume, and steps on by itself once a second of game time in between.
#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/screens/CoinGift.h"
#include "game/screens/MenuControl.h"
#include "game/screens/SavedState.h"
#include "game/services/AdsControl.h"

namespace game {

namespace {
constexpr const char* kCountdown = "Countdowntime";

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

eng::GameObject* MenuControl::giftDisplay() const {
    eng::Transform* parent = timeBonusTxt ? timeBonusTxt->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

CoinGift::Clock::time_point MenuControl::utcNow() const {
    const auto* clock = runtime().get<eng::Clock>();
    return clock ? clock->now() : eng::Clock().now();
}

void MenuControl::ShowCoinGift() {
    auto* store = runtime().get<eng::PreferencesStore>();
    if (store && CoinGift::timeLeft(readText(*store, SaveKeys::kGift), utcNow())) {
        show(comback, true);
        return;
    }
    AdsControl* ads = AdsControl::Instance;
    if (!ads || !ads->ReadyReward()) {
        show(notads, true);
        return;
    }
    check = true;
    // A skipped or failed video pays too: the service runs the callback whatever the outcome.
    ads->ShowRewardedAds(eng::whileAlive(*this, [this] {
        show(giftDisplay(), true);
        if (auto* s = runtime().get<eng::PreferencesStore>())
            writeText(*s, SaveKeys::kGift, CoinGift::restUntilText(utcNow()));
        if (timeBonusTxt) timeBonusTxt->text = CoinGift::kRestText;
        GainCoins(CoinGift::kCoins);
        stopRoutine(kCountdown);
        startRoutine(kCountdown, Countdowntime(CoinGift::kRest));
        check = false;
    }));
}

eng::Routine MenuControl::Countdowntime(std::chrono::milliseconds v) {
    while (v > std::chrono::milliseconds::zero()) {
        co_await eng::WaitForSeconds{static_cast<float>(onetime.count())};
        v -= onetime;
        if (timeBonusTxt) timeBonusTxt->text = CoinGift::countdownText(v);
    }
    show(giftDisplay(), false);
}

void MenuControl::showGiftRest() {
    // Only the countdown is stopped and started again: a balance counting up, the rating panel's
    // closing delay or the bonus figure go on as they were.
    stopRoutine(kCountdown);
    const auto* store = runtime().get<eng::PreferencesStore>();
    auto left = store ? CoinGift::timeLeft(readText(*store, SaveKeys::kGift), utcNow()) : std::nullopt;
    if (!left) {
        if (timeBonusTxt) timeBonusTxt->text = CoinGift::kAvailableText;
        show(giftDisplay(), false);
        return;
    }
    show(giftDisplay(), true);
    if (timeBonusTxt) timeBonusTxt->text = CoinGift::countdownText(*left);
    startRoutine(kCountdown, Countdowntime(*left));
}

void MenuControl::onApplicationPause(bool paused) {
    // While a gift video plays, its own callback sets the countdown.
    if (paused || check) return;
    showGiftRest();
}

void MenuControl::CloseNotads() { show(notads, false); }

void MenuControl::CloseComback() { show(comback, false); }

}  // namespace game
