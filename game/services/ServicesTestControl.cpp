/*
 * Runs two service actions through the shared AdsControl, which may be absent, and keeps two
 * counts. The latest outcome goes to the status text when one is set. report() hands the counts
 * and that text to tests, while describe() registers the text field and both actions by name.
 */
#include "game/services/ServicesTestControl.h"

#include "engine/ui/Text.h"
#include "game/services/AdsControl.h"

namespace game {

void ServicesTestControl::WatchVideo() {
    AdsControl* ads = AdsControl::Instance;
    if (!ads || !ads->ReadyReward()) {
        ++noVideo_;
        show(kNoVideo);
        return;
    }
    // The reward is counted inside the callback, which whileAlive ties to this component's
    // lifetime.
    ads->ShowRewardedAds(eng::whileAlive(*this, [this] {
        ++rewards_;
        show("Rewards: " + std::to_string(rewards_));
    }));
}

void ServicesTestControl::ScheduleReminders() {
    if (AdsControl::Instance && AdsControl::Instance->callOperation("InitPush")) show("Reminders scheduled");
}

void ServicesTestControl::show(const std::string& text) {
    if (txtStatus) txtStatus->text = text;
}

void ServicesTestControl::report(eng::Json& out) const {
    out["rewards"] = rewards_;
    out["noVideo"] = noVideo_;
    out["status"] = txtStatus ? txtStatus->text : "";
}

void ServicesTestControl::describe(eng::TypeBuilder<ServicesTestControl>& t) {
    t.field("txtStatus", &ServicesTestControl::txtStatus)
        .op("WatchVideo", &ServicesTestControl::WatchVideo)
        .op("ScheduleReminders", &ServicesTestControl::ScheduleReminders);
}

}  // namespace game
