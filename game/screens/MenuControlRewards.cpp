// What the daily reward, the coin gift and the rating panel add to the menu's table of named
// operations and to its report.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuControl.h"

namespace game {

namespace {
// Null counts as not shown, which also covers giftDisplay when the countdown text is unset or has
// no parent.
bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }
}  // namespace

// Called at the end of describe, so these operations join the same table as the menu's own.
void MenuControl::describeRewards(eng::TypeBuilder<MenuControl>& t) {
    // get_Coin takes an argument: "x2" pays double and every other id pays the single amount.
    t.op("CollectInvi", &MenuControl::CollectInvi)
        .op("CallX2", &MenuControl::CallX2)
        .op("CollectX2", &MenuControl::CollectX2)
        .op("CloseDaily", &MenuControl::CloseDaily)
        .op("get_Coin", &MenuControl::get_Coin)
        .op("ShowCoinGift", &MenuControl::ShowCoinGift)
        .op("CloseNotads", &MenuControl::CloseNotads)
        .op("CloseComback", &MenuControl::CloseComback)
        .op("button_rate", &MenuControl::button_rate)
        .op("Reate", &MenuControl::Reate)
        .op("back1", &MenuControl::back1)
        .op("click_1star", &MenuControl::click_1star)
        .op("click_2start", &MenuControl::click_2start)
        .op("click_3start", &MenuControl::click_3start)
        .op("click_4star", &MenuControl::click_4star)
        .op("click_5star", &MenuControl::click_5star);
}

// Each feature gets an object of its own, apart from the flat keys report has already written.
void MenuControl::reportRewards(eng::Json& out) const {
    out["daily"] = {{"bonus", txtCoinBonus ? eng::Json(txtCoinBonus->text) : eng::Json()},
                    {"collectInviShown", shown(collectInvi)},
                    {"collectActiveShown", shown(collectActive)},
                    {"x2Shown", shown(x2)}};
    // The routine names here and under "rate" repeat constants private to the gift and rating
    // code. Rename both sides together, or the flags stay false while the routine runs.
    out["gift"] = {{"countdownShown", shown(giftDisplay())},
                   {"text", timeBonusTxt ? eng::Json(timeBonusTxt->text) : eng::Json()},
                   {"counting", isRoutineRunning("Countdowntime")},
                   {"videoPlaying", check}};
    out["rate"] = {{"stars", rateStars_}, {"closing", isRoutineRunning("CloseRate")}};
}

}  // namespace game
