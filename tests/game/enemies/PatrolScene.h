#pragma once
// The enemy test level with the game's own assets, for the walker, the armoured walker, the
// flyer and the hopper as levels place them: from their templates, with level values on top.
#include <string>

#include "EnemyScene.h"
#include "game/enemies/E1Control.h"
#include "game/enemies/E2Control.h"
#include "game/enemies/E5Control.h"
#include "game/enemies/E8Control.h"

namespace enemy_test {

class PatrolScene : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }

    /// A copy of `templateName` with its feet (its pivot) at `at`; `fields` are level values
    /// for the kind's component, as a level's custom properties set them before it starts.
    eng::GameObject* spawn(const std::string& templateName, Vec2 at, const eng::Json& fields = eng::Json::object()) {
        eng::Json one = {{"template", templateName}, {"position", {at.x, at.y, 0.0f}}};
        if (!fields.empty()) one["override"] = {{kindOf(templateName), fields}};
        eng::LoadContext ctx;
        auto built = rt->buildObjects(eng::Json::array({one}), ctx);
        EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
        EXPECT_EQ(built.size(), 1u) << templateName;
        return built.empty() ? nullptr : built.front();
    }

    static std::string kindOf(const std::string& templateName) {
        if (templateName == "Walker") return "E1Control";
        if (templateName == "ArmouredWalker") return "E2Control";
        if (templateName == "Flyer") return "E5Control";
        if (templateName == "Hopper") return "E8Control";
        return "EnemyControl";
    }

    /// Drops the character from `height` above the enemy's top, a little to its left, and runs
    /// frames until the enemy or the character has reacted (or `frames` have run).
    void dropOn(eng::GameObject* enemy, float height = 1.0f, int maxFrames = 90) {
        auto* e = enemy->getComponent<EnemyControl>();
        const float top = enemy->getComponent<eng::BoxCollider2D>()->bounds().max.y;
        const Vec3 at = enemy->transform().position();
        player->transform().setPosition({at.x - 0.2f, top + 0.5f + height, 0.0f});
        pc->rb2d->velocity = {};
        const int hearts = pc->hp;
        for (int i = 0; i < maxFrames && !e->dead() && pc->hp == hearts; ++i) frames(1);
    }

    /// Frames until `obj` is gone from the scene, at most `maxFrames`; true when it went.
    bool runUntilGone(const eng::GameObject* obj, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            if (!present(obj)) return true;
        }
        return false;
    }
    bool present(const eng::GameObject* obj) const {
        for (const auto& o : rt->objects())
            if (o.get() == obj) return true;
        return false;
    }
};

}  // namespace enemy_test
