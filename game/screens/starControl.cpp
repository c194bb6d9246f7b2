/*
 * Runs a rating popup: a tap lights the stars up to the one tapped, then either closes the popup
 * and opens the store page or swaps khung for FeedBack. Once closed_ is set, later taps do
 * nothing.
 */
#include "game/screens/starControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/screens/StorePage.h"

namespace game {

void starControl::start() {
    for (auto* s : starObj)
        if (s) s->setActive(false);
}

void starControl::light(int index) {
    lit_ = 0;
    for (int i = 0; i < static_cast<int>(starObj.size()); ++i) {
        // Index 2 lights entries 0 to 2 and counts 3; a null entry still counts.
        const bool on = i <= index;
        if (auto* s = starObj[static_cast<size_t>(i)]) s->setActive(on);
        if (on) ++lit_;
    }
}

void starControl::clickStar(int index) {
    if (closed_) return;
    light(index);
    if (index >= kFirstStoreIndex) {
        ClosePopUp();
        RateGame();
        return;
    }
    if (FeedBack) FeedBack->setActive(true);
    if (khung) khung->setActive(false);
}

void starControl::ClosePopUp() {
    // Set even without a Par to destroy, so clickStar stops either way.
    closed_ = true;
    if (Par) runtime().destroy(Par);
}

void starControl::report(eng::Json& out) const {
    out["stars"] = lit_;
    out["feedbackShown"] = FeedBack && FeedBack->activeSelf();
    out["closed"] = closed_;
}

void starControl::describe(eng::TypeBuilder<starControl>& t) {
    t.field("starObj", &starControl::starObj)
        .field("FeedBack", &starControl::FeedBack)
        .field("khung", &starControl::khung)
        .field("Par", &starControl::Par)
        .op("clickStar", &starControl::clickStar)
        .op("ClosePopUp", &starControl::ClosePopUp);
}

}  // namespace game
