/*
 * Builds the game's runtime in stages that must keep their order. makeGameRuntime registers the
 * component kinds and adds the modules, attachPainter may supply the drawing side afterwards, and
 * registerGameScenes reads the index, adds the levels and testbed scenes, and finally makes the
 * persistent objects. The set-up struct decides which variant of the clock, the saved-game store
 * and the link handler a run gets.
 */
#include "app/GameRuntime.h"

#include "app/ArtPrefetch.h"


#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopVideoAds.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ScriptClock.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/ScreenInsets.h"
#include "game/GameRegistry.h"
#include "game/level/LevelLoader.h"
#include "game/level/Testbed.h"

namespace app {

std::unique_ptr<eng::Runtime> makeGameRuntime(const std::string& assets, const GameRuntimeSetUp& setUp) {
    auto runtime = std::make_unique<eng::Runtime>(assets);
    eng::Runtime& rt = *runtime;
    eng::registerEngineKinds(rt.registry());
    game::registerGameComponents(rt.registry());

    // Modules run their hooks in the order added: queued work and input first, the store last.
    auto* queue = rt.add(std::make_unique<eng::MainThreadQueue>());
    rt.add(std::make_unique<eng::Input>());
    rt.add(std::make_unique<eng::WindowMode>());
    // Both branches add the module as eng::Clock, so the rest of the code need not know which kind
    // is running.
    if (setUp.clockStart) rt.add<eng::Clock>(std::make_unique<eng::ScriptClock>(rt.time(), *setUp.clockStart));
    else rt.add(std::make_unique<eng::Clock>());
    rt.add(std::make_unique<eng::PhysicsWorld>(rt));
    rt.add(std::make_unique<eng::AnimationSystem>(rt));
    // Before the render system, so that a scene's pictures are textures before its frame is drawn.
    rt.add(std::make_unique<ArtPrefetch>(setUp.renderer || setUp.painterLater));
    auto* render = rt.add(std::make_unique<eng::RenderSystem>(rt));
    // The reference size is used here, not the window's, which may not exist yet.
    render->setScreenSize(eng::Camera::kReferenceWidth, eng::Camera::kReferenceHeight);
    if (setUp.renderer) attachPainter(rt, setUp.renderer);
    // The desktop reaches the phone's Java side through in-process stand-ins: no JVM to wait for.
    auto* bridge = static_cast<eng::HostBridge*>(rt.add<eng::JavaBridge>(std::make_unique<eng::HostBridge>()));
    // The SDK takes the bridge by reference, so the bridge has to be added first.
    rt.add(std::make_unique<game::DesktopSdk>(rt, *bridge, setUp.sdkReport));
    rt.add<eng::VideoAds>(std::make_unique<eng::DesktopVideoAds>(*queue, setUp.video, setUp.headless));
    rt.add(std::make_unique<eng::ScreenInsets>(setUp.safeArea));
    auto* audio = rt.add(std::make_unique<eng::AudioSystem>(rt.assetPath("sound")));
    std::string audioError;
    // The audio module stays in the runtime even when the device fails to open, so code that looks
    // it up still finds it.
    if (!audio->open(audioError)) eng::logLine(audioError + " (the game goes on without sound)");
    // A given dataDir always wins: a headless run with one opens the store on disk, and the same
    // run without one keeps it in memory. An ordinary run opens the disk store in both cases.
    if ((setUp.headless || setUp.notThePlayersGame) && setUp.dataDir.empty()) rt.add(eng::PreferencesStore::inMemory());
    else rt.add(eng::PreferencesStore::open(eng::dataDir(setUp.dataDir)));
    if (setUp.headless) {
        // The handler is set through a free function, not on this runtime, and it captures
        // nothing, so it does not depend on the runtime staying alive.
        eng::setUrlHandler([](const std::string& url) {
            eng::logLine("headless: not opening " + url);
            return true;
        });
    }
    return runtime;
}

void attachPainter(eng::Runtime& runtime, SDL_Renderer* renderer) {
    // Without a render system this does nothing, and no painter is made.
    if (auto* render = runtime.get<eng::RenderSystem>())
        render->setPainter(std::make_unique<eng::SdlPainter>(renderer, runtime.assetsDir()));
}

bool registerGameScenes(eng::Runtime& runtime, std::string& error) {
    // Stops before anything else is registered, so a failed index leaves no levels or persistent
    // objects behind.
    if (!runtime.loadSceneIndex(error)) return false;
    game::LevelLoader::registerLevels(runtime);
    game::Testbed::registerScenes(runtime);
    // Comes after the index is loaded, because the list of persistent templates is taken from it.
    makePersistentObjects(runtime);
    return true;
}

int makePersistentObjects(eng::Runtime& runtime) {
    int made = 0;
    for (const std::string& name : runtime.persistentTemplates()) {
        eng::GameObject* object = runtime.instantiate(name, {});
        if (!object) {
            eng::logLine(runtime.assetPath("scenes/index.json") + ": the persistent template \"" + name +
                         "\" cannot be made");
            // One bad template does not stop the rest: three listed with one failing returns 2.
            continue;
        }
        object->keepAcrossLoads();
        ++made;
    }
    return made;
}

}  // namespace app
