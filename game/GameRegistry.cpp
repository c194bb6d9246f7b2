#include "game/GameRegistry.h"

#include "engine/core/ComponentType.h"
#include "game/services/AudioControl.h"

namespace game {

void registerGameComponents(eng::Registry& registry) {
    // Services
    registry.add<AudioControl>("AudioControl");
}

}  // namespace game
