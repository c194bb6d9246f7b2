#include "game/player/turObjControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
/// Time runs at its normal pace again once the hint is closed.
constexpr float kPlayingTimeScale = 1.0f;
}  // namespace

void turObjControl::Click() {
    runtime().destroy(&gameObject());
    runtime().time().setTimeScale(kPlayingTimeScale);
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void turObjControl::describe(eng::TypeBuilder<turObjControl>& t) { t.op("Click", &turObjControl::Click); }

}  // namespace game
