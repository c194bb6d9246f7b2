#pragma once
// What the game's scene tests run a level on: the modules of a level in the program's order
// (input, physics, animation, rendering, an in-memory store), every component kind, and a main
// camera at the origin, which sees x in [-10, 10].
#include <memory>
#include <string>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/PreferencesStore.h"
#include "game/GameRegistry.h"

namespace test {

struct LevelModules {
    eng::Input* input = nullptr;
    eng::PhysicsWorld* world = nullptr;
    eng::PreferencesStore* store = nullptr;
    eng::Camera* camera = nullptr;
};

inline LevelModules addLevelModules(eng::Runtime& rt) {
    LevelModules m;
    m.input = rt.add(std::make_unique<eng::Input>());
    m.world = rt.add(std::make_unique<eng::PhysicsWorld>(rt));
    rt.add(std::make_unique<eng::AnimationSystem>(std::string(TR_SOURCE_ASSETS) + "/anim"));
    rt.add(std::make_unique<eng::RenderSystem>());
    m.store = rt.add(eng::PreferencesStore::inMemory());
    eng::registerEngineKinds(rt.registry());
    game::registerGameComponents(rt.registry());

    eng::GameObject* camObj = rt.createObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().setPosition({0.0f, 0.0f, -10.0f});
    m.camera = camObj->addComponent<eng::Camera>();
    return m;
}

/// A solid box tagged `tag` centred at `center`: ground, a wall, or a stand-in for a level object.
inline eng::GameObject* addSolid(eng::Runtime& rt, const std::string& name, const std::string& tag, eng::Vec2 center,
                                 eng::Vec2 size) {
    eng::GameObject* o = rt.createObject(name);
    o->tag = tag;
    o->transform().setPosition({center.x, center.y, 0.0f});
    o->addComponent<eng::BoxCollider2D>()->size = size;
    return o;
}

}  // namespace test
