#pragma once
// The enemy test level with the game's own assets, so crawlers come from their real template,
// and a floating block for them to circle, high enough that a crawler hanging under it stays
// clear of the floor.
#include <cmath>
#include <string>

#include "EnemyScene.h"
#include "game/enemies/E3Control.h"

namespace enemy_test {

class CrawlerScene : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }

    /// The block's box: x in [-1, 1], y in [1.5, 3.5].
    static constexpr Vec2 kBlockCenter{0.0f, 2.5f};
    static constexpr Vec2 kBlockSize{2.0f, 2.0f};
    static constexpr float kLeft = -1.0f, kRight = 1.0f, kBottom = 1.5f, kTop = 3.5f;

    eng::GameObject* block(Vec2 center = kBlockCenter, Vec2 size = kBlockSize, const char* layerName = "Default") {
        eng::GameObject* b = solid("Block", "Ground", center, size);
        b->setLayer(layer(layerName));
        return b;
    }

    /// The template's origin is the centre of the tile it is drawn in, this far above its feet, so
    /// that a crawler drawn in the cell above a surface stands on it.
    static constexpr float kFeetBelow = 0.5f;

    /// A crawler from its template with its feet at `at`; facing +x when `right`.
    game::E3Control* crawler(Vec2 at, bool right = false) {
        eng::GameObject* o = rt->instantiate("Crawler", Vec3{at.x, at.y + kFeetBelow, 0.0f},
                                             right ? Vec3{0.0f, 180.0f, 0.0f} : Vec3{});
        EXPECT_NE(o, nullptr);
        return o ? o->getComponent<game::E3Control>() : nullptr;
    }

    static int zOf(const game::E3Control& c) {
        return static_cast<int>(std::lround(c.transform().eulerAngles().z)) % 360;
    }
    static Vec2 probeOf(const game::E3Control& c) { return c.trs->position().xy(); }
};

}  // namespace enemy_test
