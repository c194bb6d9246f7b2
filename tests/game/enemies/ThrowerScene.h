#pragma once
// The enemy test level with the game's own templates, for the thrower and its nut: a thrower
// built from the "Thrower" template as a level places it, and nuts thrown by hand.
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "game/enemies/BulletMonkey.h"
#include "game/enemies/E4Control.h"

namespace enemy_test {

class ThrowerScene : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }

    struct ThrowerPlacement {
        Vec2 at{0.0f, 0.02f};
        float speed = 0.0f;
        State state = State::idle;
        bool facingRight = false;
        std::vector<float> limits{};
    };
    /// A thrower from its template, with the level's values laid over it.
    game::E4Control* thrower(const ThrowerPlacement& setup) {
        eng::Json obj = {{"template", "Thrower"},
                         {"position", {setup.at.x, setup.at.y, 0.0f}},
                         {"rotation", {0.0f, setup.facingRight ? 180.0f : 0.0f, 0.0f}},
                         {"override",
                          {{"E4Control",
                            {{"speed", setup.speed},
                             {"enemyState", static_cast<int>(setup.state)},
                             {"LimitX", setup.limits}}}}}};
        eng::LoadContext ctx;
        auto built = rt->buildObjects(eng::Json::array({obj}), ctx);
        EXPECT_EQ(built.size(), 1u);
        if (built.empty()) return nullptr;
        auto* e = built[0]->getComponent<game::E4Control>();
        EXPECT_NE(e, nullptr);
        return e;
    }

    /// A nut from its template, thrown from `at` toward -x (`dir` -1) or +x (+1).
    game::BulletMonkey* throwNut(Vec2 at, float dir) {
        eng::GameObject* hand = rt->createObject("Hand");
        hand->transform().setPosition({at.x, at.y, 0.0f});
        eng::GameObject* o = place("Nut", {0.0f, 5.0f});
        auto* b = o ? o->getComponent<game::BulletMonkey>() : nullptr;
        EXPECT_NE(b, nullptr);
        if (b) b->Init(dir, &hand->transform());
        rt->destroy(hand);
        return b;
    }

    /// Live objects carrying a component of kind C.
    template <class C>
    int count() const {
        int n = 0;
        for (const auto& o : rt->objects())
            if (!o->destroyed() && o->getComponent<C>()) ++n;
        return n;
    }
    /// Live objects of this name (template copies keep the template's name).
    int named(const std::string& name) const {
        int n = 0;
        for (const auto& o : rt->objects()) n += !o->destroyed() && o->name == name;
        return n;
    }
    /// The first live nut, or null.
    game::BulletMonkey* firstNut() const {
        for (const auto& o : rt->objects())
            if (!o->destroyed())
                if (auto* b = o->getComponent<game::BulletMonkey>()) return b;
        return nullptr;
    }

    /// Stands the character on the ground with its centre at x.
    void standPlayerAt(float x) {
        player->transform().setPosition({x, 0.52f, 0.0f});
        pc->rb2d->velocity = {0.0f, 0.0f};
    }
};

}  // namespace enemy_test
