// The scenery templates as levels use them: the spring throws the character and plays its clip,
// the spikes cost a heart, and the walker patrols with its frame clips on the base alone.
#include <set>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

class SceneryTemplatesTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
};

TEST_F(SceneryTemplatesTest, TheSpringThrowsTheCharacterAndSquashes) {
    eng::GameObject* spring = place("Spring", {-6.0f, 0.5f});
    auto* sprite = spring->getComponent<eng::SpriteRenderer>();
    player->transform().setPosition({-6.0f, 2.5f, 0.0f});
    float highest = 0.0f;
    bool squashed = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, pc->rb2d->velocity.y);
        squashed = squashed || sprite->sprite == "tiles/spring_1";
    }
    EXPECT_FLOAT_EQ(highest, pc->hightJump * 1.5f);
    EXPECT_TRUE(squashed);
    EXPECT_EQ(sprite->sprite, "tiles/spring_0");  // back at rest after its clip
}

TEST_F(SceneryTemplatesTest, TheSpikesCostAHeartAndSendTheCharacterBack) {
    frames(2);  // the start position is the checkpoint
    place("DeathBox", {-2.0f, 0.25f});
    player->transform().setPosition({-2.0f, 1.5f, 0.0f});
    frames(40);
    EXPECT_EQ(pc->hp, game::PlayerControl::kStartHearts - 1);
    EXPECT_NEAR(player->transform().position().x, -6.0f, 0.5f);
}

TEST_F(SceneryTemplatesTest, TheWalkerPatrolsOnTheBaseAndSwapsItsFrames) {
    eng::LoadContext ctx;
    const eng::Json walker = eng::Json::parse(R"([{"template": "Walker", "position": [0, 0.01, 0],
        "override": {"E1Control": {"LimitX": [-1, 1]}}}])");
    auto built = rt->buildObjects(walker, ctx);
    ASSERT_EQ(built.size(), 1u);
    auto* e = built[0]->getComponent<EnemyControl>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(built[0]->layer(), layer("enemy"));
    auto* sprite = built[0]->getComponent<eng::SpriteRenderer>();
    std::set<std::string> shown;
    bool turned = false;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        shown.insert(sprite->sprite);
        turned = turned || facesRight(*e);
        EXPECT_GE(built[0]->transform().position().x, -1.0f);
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(shown.size(), 4u);  // the four walking frames
    EXPECT_TRUE(shown.count("enemies/e1/run_3"));
}

}  // namespace
}  // namespace enemy_test
