/*
 * Polls the desktop video service and copies its state into the overlay's panel, text, progress
 * bar and buttons. update passes the playing flag to show, which changes the widgets; Close and
 * Skip go straight to the service, and the overlay follows at the next update.
 */
#include "game/services/RewardedVideoControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopVideoAds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The cast gives null when the registered service is of another kind, so callers test the result.
eng::DesktopVideoAds* RewardedVideoControl::service() const {
    return dynamic_cast<eng::DesktopVideoAds*>(runtime().get<eng::VideoAds>());
}

void RewardedVideoControl::awake() { show(false); }

void RewardedVideoControl::update() { show(service() && service()->playing()); }

void RewardedVideoControl::show(bool playing) {
    if (panel && panel->activeSelf() != playing) panel->setActive(playing);
    // playing is true only when update found a service, so the dereference below relies on this
    // return.
    if (!playing) return;
    eng::DesktopVideoAds& s = *service();
    bool closable = s.canClose();
    if (btnClose && btnClose->activeSelf() != closable) btnClose->setActive(closable);
    if (btnSkip && btnSkip->activeSelf() == closable) btnSkip->setActive(!closable);
    // Rounding up keeps the count above zero while any time remains: 4.2 seconds left shows 5, and
    // 0.3 shows 1.
    if (txtCountdown)
        txtCountdown->text = closable ? "Reward earned!"
                                      : "Reward in " + std::to_string(static_cast<int>(std::ceil(s.secondsLeft())));
    // Goes from 0 to 1 as secondsLeft falls from kWatchSeconds to 0; with half the time left it is
    // 0.5.
    if (imgProgress) imgProgress->fillAmount = 1.0f - s.secondsLeft() / eng::DesktopVideoAds::kWatchSeconds;
}

void RewardedVideoControl::Close() {
    if (auto* s = service()) s->close();
}

void RewardedVideoControl::Skip() {
    if (auto* s = service()) s->skip();
}

void RewardedVideoControl::report(eng::Json& out) const {
    eng::DesktopVideoAds* s = service();
    out["playing"] = s && s->playing();
    out["secondsLeft"] = s ? s->secondsLeft() : 0.0f;
    out["shown"] = s ? s->shown() : 0;
    out["requests"] = s ? s->requests() : 0;
    out["lastResult"] = s ? s->lastResult() : "";
}

void RewardedVideoControl::describe(eng::TypeBuilder<RewardedVideoControl>& t) {
    t.field("panel", &RewardedVideoControl::panel)
        .field("txtCountdown", &RewardedVideoControl::txtCountdown)
        .field("imgProgress", &RewardedVideoControl::imgProgress)
        .field("btnClose", &RewardedVideoControl::btnClose)
        .field("btnSkip", &RewardedVideoControl::btnSkip)
        .op("Close", &RewardedVideoControl::Close)
        .op("Skip", &RewardedVideoControl::Skip);
}

}  // namespace game
