#pragma once
// A tiny level for the player's tests: physics, input, the real player animations, an in-memory
// store, a main camera with the rig, and builders for the character, solid scenery and triggers.
// Templates (bullet, spark, score popup, banner) come from tests/data/player/templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PreferencesStore.h"
#include "game/GameRegistry.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControl.h"
#include "support/LevelModules.h"
#include "support/TestRuntime.h"

namespace player_test {

using eng::Vec2;
using eng::Vec3;
using game::PlayerControl;
using game::PlayerState;

/// Scene values of the player template (see the report of the tuning).
constexpr float kSpeed = 5.5f;
constexpr float kJump = 7.9f;
constexpr Vec2 kBoxSize{0.8f, 1.0f};

class PlayerScene : public ::testing::Test {
public:
    void SetUp() override {
        rt = test::makeRuntime(TR_TEST_DATA "/player");
        const test::LevelModules modules = test::addLevelModules(*rt);
        input = modules.input;
        world = modules.world;
        store = modules.store;
        cam = modules.camera;
        eng::GameObject* rigObj = rt->createObject("Rig");
        rigObj->setActive(false);
        rig = rigObj->addComponent<game::CameraControl>();
        rig->chil = &rt->createObject("chil", &rigObj->transform())->transform();
        rigObj->transform().setPosition({0.0f, 0.0f, -10.0f});
        rigObj->setActive(true);
    }
    void TearDown() override { rt.reset(); }

    int layer(const char* name) const { return *rt->layers().find(name); }

    /// The character standing (or dropped) at `pos`, built inactive so the scene values are in
    /// place before its creation step, as a level file would have them.
    PlayerControl* spawnPlayer(Vec2 pos) {
        player = rt->createObject("Player");
        player->setActive(false);
        player->tag = "Player";
        player->setLayer(layer("player"));
        player->transform().setPosition({pos.x, pos.y, 0.0f});
        auto* body = player->addComponent<eng::Rigidbody2D>();
        body->fixedRotation = true;
        auto* box = player->addComponent<eng::BoxCollider2D>();
        box->size = kBoxSize;
        player->addComponent<eng::SpriteRenderer>();
        auto* skeleton = player->addComponent<eng::Skeleton>();
        skeleton->skeleton = "player";
        skeleton->skin = "Bo 2";
        player->addComponent<eng::Animator>()->controller = "player";
        muzzle = &rt->createObject("PosAttack", &player->transform())->transform();
        muzzle->setLocalPosition({0.5f, 0.1f, 0.0f});
        pc = player->addComponent<PlayerControl>();
        pc->box = box;
        pc->_skin = skeleton;
        pc->speed = kSpeed;
        pc->hightJump = kJump;
        pc->PosAttack = muzzle;
        pc->bl = {"PlayerBullet"};
        pc->coinEff = {"Spark"};
        pc->fxCheckpoint = {"Spark"};
        pc->txtScore = {"ScorePopup"};
        pc->txtCheckpoint = {"Banner"};
        player->setActive(true);
        return pc;
    }

    eng::GameObject* solid(const std::string& name, const std::string& tag, Vec2 center, Vec2 size) {
        return test::addSolid(*rt, name, tag, center, size);
    }
    /// Flat ground whose top is at y = 0 from x = -50 to 50.
    eng::GameObject* ground() { return solid("Ground", "Ground", {0.0f, -1.0f}, {100.0f, 2.0f}); }

    eng::GameObject* trigger(const std::string& name, const std::string& tag, Vec2 center) {
        eng::GameObject* o = solid(name, tag, center, {0.5f, 0.5f});
        o->getComponent<eng::BoxCollider2D>()->isTrigger = true;
        return o;
    }

    /// Frames of 1/60 s, as a headless run.
    void frames(int n) { test::runFrames(*rt, n); }
    /// Lets the character drop onto what is under it and settle.
    void settle() { frames(40); }

    eng::Rigidbody2D& body() const { return *pc->rb2d; }
    Vec3 pos() const { return player->transform().position(); }

    /// A contact as the physics would report it to the character, with exact points.
    static eng::Collision2D contact(eng::GameObject* other, std::initializer_list<Vec2> points,
                                    Vec2 normal = {0.0f, 1.0f}) {
        eng::Collision2D c;
        c.gameObject = other;
        c.collider = other ? other->getComponent<eng::BoxCollider2D>() : nullptr;
        c.contactCount = static_cast<int>(points.size());
        int i = 0;
        for (Vec2 p : points) {
            if (i < eng::Collision2D::kMaxPoints) c.contacts[static_cast<size_t>(i)] = {p, normal, 0.0f};
            ++i;
        }
        return c;
    }

    std::unique_ptr<eng::Runtime> rt;
    eng::Input* input = nullptr;
    eng::PhysicsWorld* world = nullptr;
    eng::PreferencesStore* store = nullptr;
    eng::Camera* cam = nullptr;
    game::CameraControl* rig = nullptr;
    eng::GameObject* player = nullptr;
    eng::Transform* muzzle = nullptr;
    PlayerControl* pc = nullptr;
};

}  // namespace player_test
