/*
 * Shows a popup at scene start when a load failure is waiting, and hides it again on Close.
 */
#include "game/screens/LoadFailedNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/screens/LoadFailure.h"

namespace game {

void LoadFailedNotice::describe(eng::TypeBuilder<LoadFailedNotice>& t) {
    t.field("popup", &LoadFailedNotice::popup).op("Close", &LoadFailedNotice::Close);
}

void LoadFailedNotice::start() {
    auto* failure = runtime().get<LoadFailure>();
    // The popup is tested before take(), so a notice without one leaves the failure waiting.
    if (!failure || !failure->pending() || !popup) return;
    reason_ = failure->take();
    popup->setActive(true);
}

void LoadFailedNotice::Close() {
    if (popup) popup->setActive(false);
}

void LoadFailedNotice::report(eng::Json& out) const {
    out["shown"] = popup && popup->activeSelf();
    out["reason"] = reason_;
}

}  // namespace game
