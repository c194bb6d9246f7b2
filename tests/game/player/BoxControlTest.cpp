// Breaking a box from below: it goes with its sound, points and debris, and crushes the living
// enemies standing on or against it, and nothing else.
#include "game/enemies/EnemyScene.h"
#include "game/player/BoxControl.h"

namespace enemy_test {
namespace {

class BoxControlTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
};

TEST_F(BoxControlTest, AHeadButtBreaksItAndCrushesWhatTouchesIt) {
    struct Around {
        const char* name;
        Vec2 at;
        bool dead;
        bool crushed;
    };
    // The box floats with its bottom at y = 2 above x in [-0.5, 0.5]; the enemies stand still.
    const Around around[] = {
        {"standing on it", {0.2f, 3.01f}, false, true},
        {"against its side", {0.91f, 2.1f}, false, true},
        {"two units away", {3.0f, 3.01f}, false, false},
        {"already dead on it", {-0.3f, 3.01f}, true, false},
    };
    eng::GameObject* box = place("Box", {0.0f, 2.5f});
    std::vector<TestKind*> enemies;
    for (const auto& a : around) {
        TestKind* e = spawnEnemy(EnemyKinds::row("E1Control"),
                                 {.at = a.at, .speed = 0.0f, .state = State::idle, .kinematic = true});
        if (a.dead) {
            e->enemyState = State::die;
            e->gameObject().setLayer(layer("die"));
        }
        enemies.push_back(e);
    }
    player->transform().setPosition({0.0f, 0.52f, 0.0f});
    frames(20);
    ASSERT_EQ(pc->score, 0);
    pc->rb2d->velocity = {0.0f, 6.0f};  // up into the box
    for (int i = 0; i < 30 && alive(box); ++i) frames(1);

    EXPECT_FALSE(alive(box));
    EXPECT_EQ(sounds->desbox->playCount(), 1);
    int crushed = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(around[i].name);
        const bool died = !around[i].dead && enemies[i]->dead();
        EXPECT_EQ(died, around[i].crushed);
        crushed += died;
    }
    EXPECT_EQ(pc->score, game::BoxControl::kBreakPoints + crushed * EnemyControl::kKillPoints);
    EXPECT_EQ(sounds->killenemy->playCount(), crushed);

    // Its debris flies apart and is gone a little later.
    eng::GameObject* debris = rt->find("BoxDebris");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->transform().children().size(), 4u);
    frames(60);
    EXPECT_FALSE(alive(debris));
}

TEST_F(BoxControlTest, WithoutAnEffectItStillGoesWithSoundAndPoints) {
    eng::GameObject* box = place("Box", {0.0f, 2.5f});
    box->getComponent<game::BoxControl>()->EffDes = {};
    frames(2);
    box->getComponent<game::BoxControl>()->Break();
    EXPECT_TRUE(box->destroyed());  // marked; it goes at the end of the frame
    EXPECT_EQ(box->transform().position(), (Vec3{0.0f, 2.5f, 0.0f}));
    frames(1);
    EXPECT_FALSE(alive(box));
    EXPECT_EQ(rt->find("BoxDebris"), nullptr);
    EXPECT_EQ(pc->score, game::BoxControl::kBreakPoints);
    EXPECT_EQ(sounds->desbox->playCount(), 1);
}

}  // namespace
}  // namespace enemy_test
