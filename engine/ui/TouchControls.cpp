/*
 * Shows or hides the listed controls according to whether Input has seen a touch; without an Input
 * they are shown.
 */
#include "engine/ui/TouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace eng {

void TouchControls::refresh() {
    const auto* in = runtime().get<Input>();
    const bool show = !in || in->touchSeen();
    // Only the shown state returns early; while hidden, each refresh switches off controls that
    // something else activated.
    if (show == shown_ && show) return;
    shown_ = show;
    for (GameObject* o : controls)
        if (o && o->activeSelf() != show) o->setActive(show);
}

void TouchControls::showAll(Runtime& runtime) {
    // Must precede the loop, because refresh() asks Input about touches.
    if (auto* in = runtime.get<Input>()) in->noteTouch();
    for (const auto& o : runtime.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* t = o->getComponent<TouchControls>(); t && t->isActiveAndEnabled()) t->refresh();
    }
}

void TouchControls::report(Json& out) const { out["shown"] = shown_; }

}  // namespace eng
