#include "game/GameRegistry.h"

#include "engine/core/ComponentType.h"
#include "game/screens/UIControl.h"
#include "game/screens/LevelInfo.h"
#include "game/player/BulletPlayer.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControl.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/services/AudioControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/player/AutoDestroy.h"
#include "game/player/BgCrollControl.h"
#include "game/player/BoxControl.h"
#include "game/player/RosControl.h"
#include "game/player/animTest.h"
#include "game/player/turControl.h"
#include "game/player/turObjControl.h"

namespace game {

void registerGameComponents(eng::Registry& registry) {
    // Services
    registry.add<AudioControl>("AudioControl");
    // The player character
    registry.add<PlayerControl>("PlayerControl");
    registry.add<CameraControl>("CameraControl");
    registry.add<BulletPlayer>("BulletPlayer");
    registry.add<TxtScoreControl>("TxtScoreControl");
    registry.add<StarCntrol>("StarCntrol");
    // Level scenery
    registry.add<BoxControl>("BoxControl");
    registry.add<AutoDestroy>("AutoDestroy");
    registry.add<BgCrollControl>("BgCrollControl");
    registry.add<RosControl>("RosControl");
    registry.add<turControl>("turControl");
    registry.add<turObjControl>("turObjControl");
    registry.add<animTest>("animTest");
    // Enemies: the base walks and turns by itself; the kinds register below it
    registry.add<EnemyControl>("EnemyControl");
    // Screens
    registry.add<UIControl>("UIControl");
    registry.add<LevelInfo>("LevelInfo");
}

}  // namespace game
