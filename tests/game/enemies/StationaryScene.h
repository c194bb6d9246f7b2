#pragma once
// The enemy test level with the game's own templates, for the watcher, the spider and the
// bouncer: each built from its template as a level places it (at the centre of the tile it is
// drawn in), with the level's values laid over it.
#include <string>

#include "EnemyScene.h"
#include "game/enemies/E6Control.h"
#include "game/enemies/E7Control.h"
#include "game/enemies/E9Control.h"

namespace enemy_test {

class StationaryScene : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }

    /// The centre of the tile on the ground (top at y = 0), where a level puts a standing enemy.
    static constexpr float kOnGround = 0.5f;

    /// An object built from `templ` at `at` as a level builds it, `fields` laid over the
    /// component `kind`; returns that component.
    template <class K>
    K* build(const char* templ, const char* kind, Vec3 at, eng::Json fields = eng::Json::object(),
             bool facingRight = false) {
        eng::Json obj = {{"template", templ},
                         {"position", {at.x, at.y, at.z}},
                         {"rotation", {0.0f, facingRight ? 180.0f : 0.0f, 0.0f}}};
        if (!fields.empty()) obj["override"] = {{kind, std::move(fields)}};
        eng::LoadContext ctx;
        auto built = rt->buildObjects(eng::Json::array({obj}), ctx);
        EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
        if (built.size() != 1) return nullptr;
        K* e = built[0]->getComponent<K>();
        EXPECT_NE(e, nullptr) << templ;
        return e;
    }

    game::E6Control* watcher(float x, bool facingRight = false, State state = State::idle) {
        return build<game::E6Control>("Watcher", "E6Control", {x, kOnGround, 0.0f},
                                      {{"enemyState", static_cast<int>(state)}}, facingRight);
    }
    game::E7Control* spider(float x, std::vector<float> heights, State state = State::run,
                            float placedY = 6.0f, float z = 0.0f) {
        return build<game::E7Control>("Spider", "E7Control", {x, placedY, z},
                                      {{"pos", heights}, {"enemyState", static_cast<int>(state)}});
    }
    game::E9Control* bouncer(float x, State state = State::run, float y = kOnGround) {
        return build<game::E9Control>("Bouncer", "E9Control", {x, y, 0.0f},
                                      {{"enemyState", static_cast<int>(state)}});
    }

    /// Moves the player (standing on the ground) to x.
    void standPlayerAt(float x) {
        player->transform().setPosition({x, 0.52f, 0.0f});
        pc->rb2d->velocity = {0.0f, 0.0f};
    }
    /// Turns the camera away (it sees x in [90, 110]) or back to the origin.
    void lookAway(bool away) { cam->transform().setPosition({away ? 100.0f : 0.0f, 0.0f, -10.0f}); }

    /// Frames until `obj` is gone (at most `limit`), or -1.
    int framesUntilGone(const eng::GameObject* obj, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!alive(obj)) return i;
        }
        return -1;
    }
};

}  // namespace enemy_test
