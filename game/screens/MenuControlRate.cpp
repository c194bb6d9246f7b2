// The main menu's rating panel, open at any time from its button. Every star lights exactly that
// many stars and closes the panel a second later; four or five stars also open the store page
// (once per opening of the panel, however often they are tapped) and write "rate" = 1. The
// menu never reads "rate": the panel can be answered again and again.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/MenuControl.h"
#include "game/screens/SavedState.h"
#include "game/screens/StorePage.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
constexpr const char* kClosingDelay = "CloseRate";
/// Stars from which a rating goes to the store page.
constexpr int kStoreStars = 4;

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void buttonSound() {
    if (AudioControl::Instance) AudioControl::Instance->Button();
}
}  // namespace

void MenuControl::button_rate() {
    buttonSound();
    Reate();
}

void MenuControl::Reate() {
    rateStoreOpened_ = false;
    show(panel_rate, true);
}

void MenuControl::back1() {
    stopRoutine(kClosingDelay);
    show(panel_rate, false);
    buttonSound();
}

void MenuControl::click_1star() { rate(1); }
void MenuControl::click_2start() { rate(2); }
void MenuControl::click_3start() { rate(3); }
void MenuControl::click_4star() { rate(4); }
void MenuControl::click_5star() { rate(5); }

void MenuControl::lightRateStars(int stars) {
    const std::array<eng::GameObject*, 5> all = {star1, star2, star3, star4, star5};
    for (int i = 0; i < static_cast<int>(all.size()); ++i) show(all[static_cast<size_t>(i)], i < stars);
    rateStars_ = stars;
}

void MenuControl::rate(int stars) {
    buttonSound();
    lightRateStars(stars);
    // The panel closes a second after the latest tap.
    stopRoutine(kClosingDelay);
    startRoutine(kClosingDelay, closeRatePanel());
    if (stars < kStoreStars) return;
    if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kRate, 1);
    if (!rateStoreOpened_) {
        rateStoreOpened_ = true;
        RateGame();
    }
}

eng::Routine MenuControl::closeRatePanel() {
    co_await eng::WaitForSeconds{kRateCloseSeconds};
    show(panel_rate, false);
    lightRateStars(0);
}

}  // namespace game
