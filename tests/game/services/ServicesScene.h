#pragma once
// The services as a run has them: the runtime's main-thread queue and desktop video service, the
// "Services" template kept across loads, a launch scene "splpage" and a stand-in "Menu" at
// build index 1 (both empty), so the controller's scene requests can be followed frame by frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopVideoAds.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameRegistry.h"
#include "game/services/AdsControl.h"
#include "game/services/ConstantSdk.h"
#include "game/services/DesktopSdk.h"
#include "support/TestRuntime.h"

namespace test {

struct ServicesSetUp {
    eng::VideoOutcome video = eng::VideoOutcome::Ready;
    bool autoFinish = true;
    bool withMenu = true;
    std::string firstScene = "splpage";
    std::string assets = TR_SOURCE_ASSETS;
    game::SdkReport sdk{};
    /// Leaves the bridge empty, for a test that defines its own stand-ins before the services start.
    bool desktopSdk = true;
    /// Runs before the services are created (a test's own stand-ins go on the bridge here).
    std::function<void(eng::Runtime&, eng::HostBridge&)> before{};
};

struct ServicesScene {
    std::unique_ptr<eng::Runtime> rt;
    eng::MainThreadQueue* queue = nullptr;
    eng::DesktopVideoAds* video = nullptr;
    eng::HostBridge* bridge = nullptr;
    eng::PreferencesStore* store = nullptr;
    game::DesktopSdk* sdk = nullptr;
    eng::GameObject* services = nullptr;

    explicit ServicesScene(const ServicesSetUp& s = {}) {
        rt = makeRuntime(s.assets);
        eng::registerEngineKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        game::ConstantSdk::listMoreApp.reset();
        queue = rt->add(std::make_unique<eng::MainThreadQueue>());
        store = rt->add(eng::PreferencesStore::inMemory());
        bridge = static_cast<eng::HostBridge*>(rt->add<eng::JavaBridge>(std::make_unique<eng::HostBridge>()));
        if (s.desktopSdk) sdk = rt->add(std::make_unique<game::DesktopSdk>(*rt, *bridge, s.sdk));
        if (s.before) s.before(*rt, *bridge);
        video = static_cast<eng::DesktopVideoAds*>(
            rt->add<eng::VideoAds>(std::make_unique<eng::DesktopVideoAds>(*queue, s.video, s.autoFinish)));
        auto empty = [](eng::Runtime&, std::string&) { return true; };
        rt->addScene({"splpage", 0, empty});
        if (s.withMenu) rt->addScene({"Menu", 1, empty});
        rt->addScene({"Play 0", 2, empty});
        services = rt->instantiate("Services", eng::Vec3{});
        if (services) services->keepAcrossLoads();
        rt->loadSceneNow(s.firstScene);
    }
    game::AdsControl* ads() const { return game::AdsControl::Instance; }
    void frames(int n) { runFrames(*rt, n); }
    /// Runs frames until `seconds` of game time have passed since the runtime started.
    void until(double seconds) {
        while (rt->time().time() + 1e-9 < seconds) rt->frame(kFrame);
    }
    eng::Button* button(const std::string& inputName) const { return eng::Canvas::findButton(*rt, inputName); }
    eng::Json reportOf(const std::string& kind) const {
        eng::Json r = rt->report();
        for (auto& [key, value] : r["components"].items())
            if (key.size() > kind.size() && key.compare(key.size() - kind.size(), kind.size(), kind) == 0)
                return value;
        return {};
    }
};

}  // namespace test
