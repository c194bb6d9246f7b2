#pragma once
// A small level for the enemy and scenery tests: physics, animation, visibility through a main
// camera at the origin (it sees x in [-10, 10]), the sound cues, flat ground with its top at
// y = 0, and the player character standing at x = -6. `TestKind` is an enemy kind built only
// from the base's pieces and one row of the kinds' table, as every real kind is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/EngineKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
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
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/EnemyKinds.h"
#include "game/player/BoxControl.h"
#include "game/player/PlayerControl.h"
#include "game/player/TxtScoreControl.h"
#include "game/services/AudioControl.h"
#include "support/LevelModules.h"
#include "support/TestRuntime.h"

namespace enemy_test {

using eng::Vec2;
using eng::Vec3;
using game::EnemyControl;
using game::EnemyKind;
using game::EnemyKinds;
using State = game::EnemyControl::EnemyState;

/// A kind made of the base's pieces and a row of the table.
class TestKind : public EnemyControl {
public:
    explicit TestKind(const EnemyKind& row) : EnemyControl(row) {}

    eng::GameObject* thread = nullptr;  ///< the kind's thread, for a row that has one

protected:
    eng::GameObject* takeThread() override { return std::exchange(thread, nullptr); }
};

class EnemyScene : public ::testing::Test {
public:
    /// Where templates and layers come from: the test data by default.
    virtual std::string assets() const { return TR_TEST_DATA "/enemies"; }

    void SetUp() override {
        rt = test::makeRuntime(assets());
        const test::LevelModules modules = test::addLevelModules(*rt);
        input = modules.input;
        world = modules.world;
        cam = modules.camera;

        eng::GameObject* audio = rt->createObject("Audio");
        sounds = audio->addComponent<game::AudioControl>();
        sounds->killenemy = audio->addComponent<eng::AudioSource>();
        sounds->desbox = audio->addComponent<eng::AudioSource>();
        sounds->button = audio->addComponent<eng::AudioSource>();
        sounds->hit = audio->addComponent<eng::AudioSource>();

        solid("Ground", "Ground", {0.0f, -1.0f}, {100.0f, 2.0f});
        spawnPlayer({-6.0f, 0.6f});
    }
    void TearDown() override { rt.reset(); }

    int layer(const char* name) const { return *rt->layers().find(name); }
    void frames(int n) { test::runFrames(*rt, n); }

    eng::GameObject* solid(const std::string& name, const std::string& tag, Vec2 center, Vec2 size) {
        return test::addSolid(*rt, name, tag, center, size);
    }

    void spawnPlayer(Vec2 at) {
        player = rt->createObject("Player");
        player->setActive(false);
        player->tag = "Player";
        player->setLayer(layer("player"));
        player->transform().setPosition({at.x, at.y, 0.0f});
        player->addComponent<eng::Rigidbody2D>()->fixedRotation = true;
        auto* box = player->addComponent<eng::BoxCollider2D>();
        box->size = {0.8f, 1.0f};
        player->addComponent<eng::SpriteRenderer>();
        player->addComponent<eng::Animator>()->controller = "player";
        pc = player->addComponent<game::PlayerControl>();
        pc->box = box;
        pc->txtScore = {"ScorePopup"};
        player->setActive(true);
    }

    struct EnemySpec {
        Vec2 at{0.0f, 0.02f};
        float speed = -2.0f;
        std::vector<float> limits{};
        State state = State::run;
        bool kinematic = false;
    };
    /// An enemy standing at `setup.at` (feet there), built inactive so the level values are in
    /// place before it starts, as a level file has them.
    TestKind* spawnEnemy(const EnemyKind& row, const EnemySpec& setup) {
        eng::GameObject* o = rt->createObject("Enemy");
        o->setActive(false);
        o->tag = "Enemy";
        o->setLayer(layer("enemy"));
        o->transform().setPosition({setup.at.x, setup.at.y, 0.0f});
        auto* body = o->addComponent<eng::Rigidbody2D>();
        body->fixedRotation = true;
        body->isKinematic = setup.kinematic;
        if (setup.kinematic) body->bodyType = eng::BodyType2D::Kinematic;
        auto* box = o->addComponent<eng::BoxCollider2D>();
        box->size = {0.8f, 0.9f};
        box->offset = {0.0f, 0.45f};
        auto* sprite = o->addComponent<eng::SpriteRenderer>();
        sprite->size = {1.0f, 1.0f};
        sprite->pivot = {0.5f, 0.0f};
        auto* anim = o->addComponent<eng::Animator>();
        anim->controller = "e1";
        auto* e = o->addComponent<TestKind>(row);
        e->animator = anim;
        e->rb2d = body;
        e->render = sprite;
        e->speed = setup.speed;
        e->LimitX = setup.limits;
        e->enemyState = setup.state;
        o->setActive(true);
        return e;
    }

    /// A template of the game's own assets at `at` (the fixture must read the game's assets).
    eng::GameObject* place(const char* name, Vec2 at) {
        eng::GameObject* o = rt->instantiate(name, Vec3{at.x, at.y, 0.0f});
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool alive(const eng::GameObject* obj) const {
        for (const auto& o : rt->objects())
            if (o.get() == obj) return !o->destroyed();
        return false;
    }

    /// Score popups showing "+" and `points`.
    int popups(int points) const {
        int n = 0;
        for (const auto& o : rt->objects())
            if (!o->destroyed())
                if (auto* t = o->getComponent<game::TxtScoreControl>())
                    n += t->textScore && t->textScore->text == "+" + std::to_string(points);
        return n;
    }

    /// A solid contact as the physics reports it to the receiver, with exact points.
    static eng::Collision2D contact(eng::GameObject* other, std::initializer_list<Vec2> points) {
        eng::Collision2D c;
        c.gameObject = other;
        c.contactCount = static_cast<int>(points.size());
        int i = 0;
        for (Vec2 p : points) c.contacts[static_cast<size_t>(i++)] = {p, {1.0f, 0.0f}, 0.0f};
        return c;
    }

    static bool facesRight(const EnemyControl& e) { return e.transform().right().x < 0.0f; }

    std::unique_ptr<eng::Runtime> rt;
    eng::Input* input = nullptr;
    eng::PhysicsWorld* world = nullptr;
    eng::Camera* cam = nullptr;
    game::AudioControl* sounds = nullptr;
    eng::GameObject* player = nullptr;
    game::PlayerControl* pc = nullptr;
};

}  // namespace enemy_test
