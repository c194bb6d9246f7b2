#include "game/GameRegistry.h"

#include "engine/core/ComponentType.h"
#include "game/screens/UIControl.h"
#include "game/level/LevelInfo.h"
#include "game/screens/PauseControl.h"
#include "game/screens/EndingControl.h"
#include "game/screens/SettingsControl.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/LoadingScenesControll.h"
#include "game/screens/Load_skin.h"
#include "game/screens/Daily_Item.h"
#include "game/screens/RateControl.h"
#include "game/screens/RateGameCallColtrol.h"
#include "game/screens/starControl.h"
#include "game/screens/MenuControl.h"
#include "game/screens/LoadFailedNotice.h"
#include "game/screens/SlmControl.h"
#include "game/player/BulletPlayer.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControl.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/services/AudioControl.h"
#include "game/services/AdsControl.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/ServicesTestControl.h"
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
    registry.add<AudioControl>("AudioControl");  // the one holder of the sound cues
    // Start-up, the native SDK, rewarded videos and reminders; lives the whole run
    registry.add<AdsControl>("AdsControl");
    // The desktop's rewarded-video overlay, mirroring the video service
    registry.add<RewardedVideoControl>("RewardedVideoControl");
    // The developers' test screen for videos and reminders (scene "servicetest")
    registry.add<ServicesTestControl>("ServicesTestControl");
    // The player character
    registry.add<PlayerControl>("PlayerControl");  // the character the player steers
    registry.add<CameraControl>("CameraControl");  // the camera rig the character places each frame
    registry.add<BulletPlayer>("BulletPlayer");  // the character's bullet
    registry.add<TxtScoreControl>("TxtScoreControl");  // a "+points" popup, pooled by the character
    registry.add<StarCntrol>("StarCntrol");  // one of a level's three stars
    // Level scenery
    registry.add<BoxControl>("BoxControl");  // a box broken from below; crushes the enemies on it
    registry.add<AutoDestroy>("AutoDestroy");  // removes an effect a while after it starts
    registry.add<BgCrollControl>("BgCrollControl");  // the background that scrolls with the camera
    registry.add<RosControl>("RosControl");  // the spider's thread
    registry.add<turControl>("turControl");  // a hint sign: shows the hint, stops the game
    registry.add<turObjControl>("turObjControl");  // the hint panel; its button runs the game on
    registry.add<animTest>("animTest");  // a receiver for "OnRun" clip events that need no work
    // Enemies: the base, then the nine kinds (docs/game.md has the names they go by)
    registry.add<EnemyControl>("EnemyControl");  // the enemy base: walk, turn, kill sequence
    registry.add<E1Control>("E1Control");  // the plain walker
    registry.add<E2Control>("E2Control");  // the armoured walker
    registry.add<E3Control>("E3Control");  // the crawler
    registry.add<E4Control>("E4Control");  // the thrower
    registry.add<E5Control>("E5Control");  // the flyer
    registry.add<E6Control>("E6Control");  // the watcher
    registry.add<E7Control>("E7Control");  // the spider
    registry.add<E8Control>("E8Control");  // the hopper
    registry.add<E9Control>("E9Control");  // the bouncer
    registry.add<BulletMonkey>("BulletMonkey");  // the thrower's nut
    // Screens
    registry.add<UIControl>("UIControl");  // the level's HUD, controls and popups
    registry.add<LevelInfo>("LevelInfo");  // the level's file, index and outcome, for the report
    registry.add<PauseControl>("PauseControl");  // the pause panel over a frozen level
    registry.add<SettingsControl>("SettingsControl");  // volumes, full screen and keys, kept
    // The curtain over every scene change, kept across loads
    registry.add<LoadingControl>("LoadingControl");
    // Switches to a named scene after a few seconds of real time
    registry.add<LoadingScenesControll>("LoadingScenesControll");
    // Dresses a character in the worn outfit whenever it is shown
    registry.add<Load_skin>("Load_skin");
    // One day tile of the daily reward popup, drawn from the ladder's next day
    registry.add<Daily_Item>("Daily_Item");
    // The level's rating popup after the third win: stars, feedback, the store page for five
    registry.add<RateControl>("RateControl");
    // A five-star row that sends four or five stars to the store page and closes its popup
    registry.add<starControl>("starControl");
    // Creates one of two rating popups on request, from any scene
    registry.add<RateGameCallColtrol>("RateGameCallColtrol");
    // The main menu: balance, outfits, store and quit (and the daily reward, gift and rating)
    registry.add<MenuControl>("MenuControl");
    // The menu's word that the level the player asked for could not be opened
    registry.add<LoadFailedNotice>("LoadFailedNotice");
    // The menu's level-select panel and its level popup
    registry.add<SlmControl>("SlmControl");
    // The screen after the last level: the character and the stars and coins of the whole game
    registry.add<EndingControl>("EndingControl");
}

}  // namespace game
