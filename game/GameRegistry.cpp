#include "game/GameRegistry.h"

#include "engine/core/ComponentType.h"
#include "game/screens/LevelInfo.h"
#include "game/player/BulletPlayer.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControl.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/services/AudioControl.h"

namespace game {

void registerGameComponents(eng::Registry& registry) {
    // Services
    registry.add<AudioControl>("AudioControl");
    // Screens
    registry.add<LevelInfo>("LevelInfo");
    // The player character
    registry.add<PlayerControl>("PlayerControl");
    registry.add<CameraControl>("CameraControl");
    registry.add<BulletPlayer>("BulletPlayer");
    registry.add<TxtScoreControl>("TxtScoreControl");
    registry.add<StarCntrol>("StarCntrol");
}

}  // namespace game
