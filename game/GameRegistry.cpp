#include "game/GameRegistry.h"

#include "engine/core/ComponentType.h"
#include "game/screens/UIControl.h"
#include "game/screens/LevelInfo.h"
#include "game/screens/PauseControl.h"
#include "game/player/BulletPlayer.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControl.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/services/AudioControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/E1Control.h"
#include "game/enemies/E2Control.h"
#include "game/enemies/E3Control.h"
#include "game/enemies/E4Control.h"
#include "game/enemies/E5Control.h"
#include "game/enemies/E6Control.h"
#include "game/enemies/E7Control.h"
#include "game/enemies/E8Control.h"
#include "game/enemies/E9Control.h"
#include "game/enemies/BulletMonkey.h"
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
    registry.add<E1Control>("E1Control");
    registry.add<E2Control>("E2Control");
    registry.add<E3Control>("E3Control");
    registry.add<E4Control>("E4Control");
    registry.add<E5Control>("E5Control");
    registry.add<E6Control>("E6Control");
    registry.add<E7Control>("E7Control");
    registry.add<E8Control>("E8Control");
    registry.add<E9Control>("E9Control");
    // The thrower's nut
    registry.add<BulletMonkey>("BulletMonkey");
    // Screens
    registry.add<UIControl>("UIControl");
    registry.add<LevelInfo>("LevelInfo");
    registry.add<PauseControl>("PauseControl");  // the pause panel over a frozen level
}

}  // namespace game
