// The spider's thread runs from its anchor to the spider and follows it.
#include "engine/render/LineRenderer.h"
#include "game/enemies/EnemyScene.h"
#include "game/player/RosControl.h"

namespace enemy_test {
namespace {

using RosControlTest = EnemyScene;

TEST_F(RosControlTest, TheLowerEndFollowsTheSpider) {
    eng::GameObject* spider = rt->createObject("Spider");
    spider->transform().setPosition({1.0f, 2.0f, 0.0f});
    eng::GameObject* anchor = rt->createObject("Thread");
    anchor->setActive(false);
    anchor->transform().setPosition({1.0f, 5.0f, 0.0f});
    auto* ros = anchor->addComponent<game::RosControl>();
    ros->line = anchor->addComponent<eng::LineRenderer>();
    ros->spider = &spider->transform();
    anchor->setActive(true);
    frames(1);
    EXPECT_EQ(ros->line->worldPoint(0), (Vec3{1.0f, 5.0f, 0.0f}));
    EXPECT_EQ(ros->line->worldPoint(1), (Vec3{1.0f, 2.0f, 0.0f}));
    spider->transform().setPosition({1.0f, 3.5f, 0.0f});
    frames(1);
    EXPECT_EQ(ros->line->worldPoint(1), (Vec3{1.0f, 3.5f, 0.0f}));
    // A spider that goes leaves the thread where it last was.
    rt->destroy(spider);
    frames(3);
    EXPECT_EQ(ros->line->worldPoint(1), (Vec3{1.0f, 3.5f, 0.0f}));
}

}  // namespace
}  // namespace enemy_test
