/*
 * Runs a star-rating popup. The star buttons all pass through one lighting routine, and the fifth
 * also opens the store page. Five stars, ok and close each record the answer in the preferences
 * store and then ask the runtime to destroy the object; the feedback button only swaps panels and
 * records nothing.
 */
#include "game/screens/RateControl.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/SavedState.h"
#include "game/screens/StorePage.h"

namespace game {

void RateControl::light(int stars) {
    // Exactly the tapped number is lit: a second, lower tap must not leave the earlier stars on.
    const std::array<eng::GameObject*, 5> all = {star1, star2, star3, star4, star5};
    // Star i is on when i < stars: for 3, indices 0 to 2 light up while 3 and 4 go dark. An unset
    // star is skipped.
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[static_cast<size_t>(i)]) all[static_cast<size_t>(i)]->setActive(i < stars);
    lit_ = stars;
}

void RateControl::answered() {
    // Without a preferences store the answer is dropped silently, and the callers still remove the
    // popup.
    if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kRate, 1);
}

void RateControl::click_1star() { light(1); }
void RateControl::click_2start() { light(2); }
void RateControl::click_3start() { light(3); }
void RateControl::click_4star() { light(4); }

void RateControl::click_5star() {
    light(kStoreStars);
    // The stars are lit before this check, so five stars tapped again after a lower tap show all
    // five, but nothing below runs twice.
    if (storeOpened_) return;
    storeOpened_ = true;
    RateGame();
    answered();
    runtime().destroy(&gameObject(), kRemoveDelay);
}

void RateControl::FeedBVack() {
    if (rateObj) rateObj->setActive(false);
    if (feedBack) feedBack->setActive(true);
}

void RateControl::Oke() {
    answered();
    runtime().destroy(&gameObject());
}

void RateControl::Close() {
    answered();
    runtime().destroy(&gameObject());
}

void RateControl::report(eng::Json& out) const {
    out["stars"] = lit_;
    out["starsShown"] = rateObj && rateObj->activeSelf();
    out["feedbackShown"] = feedBack && feedBack->activeSelf();
    out["storeOpened"] = storeOpened_;
}

void RateControl::describe(eng::TypeBuilder<RateControl>& t) {
    t.field("feedBack", &RateControl::feedBack)
        .field("rateObj", &RateControl::rateObj)
        .field("star1", &RateControl::star1)
        .field("star2", &RateControl::star2)
        .field("star3", &RateControl::star3)
        .field("star4", &RateControl::star4)
        .field("star5", &RateControl::star5)
        .op("click_1star", &RateControl::click_1star)
        .op("click_2start", &RateControl::click_2start)
        .op("click_3start", &RateControl::click_3start)
        .op("click_4star", &RateControl::click_4star)
        .op("click_5star", &RateControl::click_5star)
        .op("FeedBVack", &RateControl::FeedBVack)
        .op("Oke", &RateControl::Oke)
        .op("Close", &RateControl::Close);
}

}  // namespace game
