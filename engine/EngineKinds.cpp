/*
 * Fills the given registry by calling the registration function of each engine area in turn: UI,
 * rendering, audio, physics, then animation.
 */
#include "engine/EngineKinds.h"

#include "engine/anim/AnimKinds.h"
#include "engine/audio/AudioKinds.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderKinds.h"
#include "engine/ui/UiKinds.h"

namespace eng {

void registerEngineKinds(Registry& registry) {
    addUiKinds(registry);
    registerRenderKinds(registry);
    registerAudioKinds(registry);
    registerPhysicsComponents(registry);
    registerAnimKinds(registry);
}

}  // namespace eng
