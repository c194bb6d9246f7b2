#pragma once
// The menu scene as the game builds it: every kind and the modules the screens use, the scene
// index of the source assets, the loading overlay and a fresh store. The levels are stand-ins
// ("Play 0" to "Play 9" to start with), so a test sets the level count it needs.
// Tests press the menu's buttons by their input names, as a player's taps would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameRegistry.h"
#include "game/level/LevelLoader.h"
#include "support/TestRuntime.h"

namespace test {

struct MenuFixture : ::testing::Test {
    void SetUp() override {
        rt = makeRuntime();
        eng::registerEngineKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        input = rt->add(std::make_unique<eng::Input>());
        rt->add(std::make_unique<eng::AnimationSystem>(*rt));
        store = rt->add(eng::PreferencesStore::inMemory());
        std::string error;
        ASSERT_TRUE(rt->loadSceneIndex(error)) << error;
        haveLevels(kStartLevels);
        ASSERT_NE(rt->instantiate("LoadingOverlay", {}), nullptr);
    }
    /// Loads the menu and runs its first frame.
    void openMenu() {
        ASSERT_TRUE(rt->loadSceneNow("Menu")) << rt->lastLoadError();
        runFrames(*rt, 1);
    }
    /// Registers stand-in levels up to `count`; each builds one object named "Level".
    void haveLevels(int count) {
        for (int n = 0; n < count; ++n) {
            const std::string name = game::LevelLoader::kScenePrefix + std::to_string(n);
            if (!rt->sceneByName(name))
                rt->addScene({name, -1, [](eng::Runtime& r, std::string&) { return r.createObject("Level"), true; }});
        }
    }
    /// Clicks the active button with this input name, as a tap on it would; false if none.
    bool tap(const std::string& inputName) {
        eng::Button* b = eng::Canvas::findButton(*rt, inputName);
        if (!b) return false;
        b->press(kTapPointer);
        b->release(kTapPointer);
        b->click();
        runFrames(*rt, 1);
        return true;
    }
    /// What a component of the scene reports, by its report key ("Canvas:MenuControl").
    eng::Json reportOf(const std::string& key) const {
        eng::Json r = rt->report();
        return r["components"].contains(key) ? r["components"][key] : eng::Json();
    }

    static constexpr int kTapPointer = 7;
    static constexpr int kStartLevels = 10;
    std::unique_ptr<eng::Runtime> rt;
    eng::Input* input = nullptr;
    eng::PreferencesStore* store = nullptr;
};

}  // namespace test
