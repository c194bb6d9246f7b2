// A tutorial hint: walking into it shows its panel once and stops the game world (physics,
// timed waits, frame-scaled motion) while its button still works; the button resumes play.
#include "engine/core/LoadContext.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyScene.h"
#include "game/player/animTest.h"
#include "engine/ui/Text.h"
#include "game/player/turControl.h"

namespace enemy_test {
namespace {

class turControlTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
};

eng::Routine countSeconds(int& ticks) {
    for (;;) {
        co_await eng::WaitForSeconds{0.1f};
        ++ticks;
    }
}

TEST_F(turControlTest, TheHintFreezesTheWorldAndItsButtonResumesIt) {
    eng::GameObject* sign = place("Hint", {-4.5f, 0.5f});
    eng::GameObject* panel = sign->find("Panel");
    ASSERT_TRUE(sign && panel);
    EXPECT_FALSE(panel->activeSelf());
    // Something that falls, a timed routine and an enemy walking by frame time.
    eng::GameObject* crate = rt->createObject("Crate");
    crate->transform().setPosition({4.0f, 4.0f, 0.0f});
    crate->addComponent<eng::Rigidbody2D>();
    crate->addComponent<eng::BoxCollider2D>()->size = {0.5f, 0.5f};
    int ticks = 0;
    crate->addComponent<game::animTest>()->startRoutine(countSeconds(ticks));
    TestKind* walker = spawnEnemy(EnemyKinds::row("E1Control"), {.at = {6.0f, 0.01f}});
    frames(5);

    input->keyEvent(eng::Key::Right, true);
    for (int i = 0; i < 60 && rt->time().timeScale() != 0.0f; ++i) frames(1);
    input->keyEvent(eng::Key::Right, false);
    ASSERT_EQ(rt->time().timeScale(), 0.0f);
    // The smoothed frame time is a mean of recent frames: it reaches 0 once they are all paused.
    frames(eng::Time::kSmoothFrames + 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(alive(sign));  // shown once a run
    EXPECT_TRUE(alive(panel));  // the panel outlives its sign
    EXPECT_EQ(sounds->button->playCount(), 1);

    const Vec3 crateAt = crate->transform().position();
    const Vec3 walkerAt = walker->transform().position();
    const Vec3 playerAt = player->transform().position();
    const int ticksAt = ticks;
    // The controls still answer: the character takes the direction but does not move.
    pc->OnRightBt();
    frames(60);
    EXPECT_EQ(pc->move, 1);
    pc->OutRightBt();
    EXPECT_EQ(crate->transform().position(), crateAt);
    EXPECT_EQ(walker->transform().position(), walkerAt);
    EXPECT_EQ(player->transform().position(), playerAt);
    EXPECT_EQ(ticks, ticksAt);

    // The panel's button still answers a tap.
    eng::GameObject* close = rt->find("Panel/Plate/Close");
    ASSERT_NE(close, nullptr);
    auto rect = eng::Canvas::rectOf(*close);
    ASSERT_TRUE(rect.has_value());
    input->pointerEvent(eng::Input::kMouse, eng::PointerPhase::Down, rect->center());
    input->pointerEvent(eng::Input::kMouse, eng::PointerPhase::Up, rect->center());
    frames(1);
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
    EXPECT_FALSE(alive(panel));
    EXPECT_EQ(sounds->button->playCount(), 2);
    frames(30);
    EXPECT_LT(crate->transform().position().y, crateAt.y);
    EXPECT_LT(walker->transform().position().x, walkerAt.x);
    EXPECT_GT(ticks, ticksAt);
}

TEST_F(turControlTest, EnterAndSpaceCloseAHintAndSpaceFiresNothing) {
    for (eng::Key k : {eng::Key::Enter, eng::Key::Space}) {
        SCOPED_TRACE(std::string(eng::keyName(k)));
        eng::GameObject* sign = place("Hint", {-4.5f, 0.5f});
        eng::GameObject* panel = sign->find("Panel");
        frames(2);
        const int bullets = pc->countBl;
        sign->getComponent<game::turControl>()->Show();
        frames(1);
        ASSERT_EQ(rt->time().timeScale(), 0.0f);
        input->keyEvent(k, true);
        frames(1);
        EXPECT_EQ(rt->time().timeScale(), 1.0f);
        EXPECT_FALSE(alive(panel));
        input->keyEvent(k, false);
        frames(30);
        EXPECT_EQ(pc->countBl, bullets);  // the press was the hint's, not a shot
    }
    // Escape is not the hint's: it goes on to the game, and the hint stays.
    eng::GameObject* sign = place("Hint", {-4.5f, 0.5f});
    eng::GameObject* panel = sign->find("Panel");
    sign->getComponent<game::turControl>()->Show();
    frames(1);
    input->keyEvent(eng::Key::Escape, true);
    frames(1);
    EXPECT_TRUE(input->keyDown(eng::Key::Escape));
    EXPECT_TRUE(alive(panel));
    EXPECT_EQ(rt->time().timeScale(), 0.0f);
}

TEST_F(turControlTest, ALevelSetsWhatEachHintSays) {
    // As the level builder writes a Hint object with and without its `text` property.
    struct Case {
        const char* name;
        eng::Json object;
        const char* shows;
    };
    const Case cases[] = {
        {"with a text", {{"template", "Hint"}, {"name", "hint_1"}, {"override", {{"turControl", {{"text", "Jump twice!"}}}}}},
         "Jump twice!"},
        {"without one", {{"template", "Hint"}, {"name", "hint_1"}}, "Touch the portal to win!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        const auto built = rt->buildObjects(eng::Json::array({k.object}), ctx);
        ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
        ASSERT_EQ(built.size(), 1u);
        auto* tur = built[0]->getComponent<game::turControl>();
        ASSERT_NE(tur, nullptr);
        tur->Show();
        frames(1);
        eng::GameObject* text = rt->find("Panel/Plate/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<eng::Text>()->text, k.shows);
        rt->destroy(rt->find("Panel"));
        rt->time().setTimeScale(1.0f);
        frames(1);
    }
}

}  // namespace
}  // namespace enemy_test
