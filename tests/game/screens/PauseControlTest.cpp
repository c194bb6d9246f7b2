// The pause of a level: its keys, the HUD's button and focus loss open it over a frozen level
// with the sound held; its modal panel keeps the level's keys away; continue lets the level go
// on where it stood, at the pace it had.
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyScene.h"
#include "game/player/turControl.h"
#include "game/screens/PauseControl.h"

namespace enemy_test {
namespace {

using eng::Key;

class PauseControlTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
    void SetUp() override {
        EnemyScene::SetUp();
        audio = rt->add(std::make_unique<eng::AudioSystem>(std::string(TR_SOURCE_ASSETS) + "/sound"));
        pauseObject = place("Pause", {0.0f, 0.0f});
        pause = pauseObject->getComponent<game::PauseControl>();
        walker = spawnEnemy(EnemyKinds::row("E1Control"), {.at = {6.0f, 0.01f}});
        frames(10);
    }
    void tap(Key k) {
        input->keyEvent(k, true);
        frames(1);
        input->keyEvent(k, false);
        frames(1);
    }
    /// Where the character and the walker stand, and the game clock.
    std::tuple<Vec3, Vec3, double> world() const {
        return {player->transform().position(), walker->transform().position(), rt->time().time()};
    }
    eng::AudioSystem* audio = nullptr;
    eng::GameObject* pauseObject = nullptr;
    game::PauseControl* pause = nullptr;
    TestKind* walker = nullptr;
};

TEST_F(PauseControlTest, EachWayOfPausingFreezesTheLevelAndEachWayOfGoingOnResumesIt) {
    const struct {
        const char* what;
        std::function<void(PauseControlTest&)> open;
        std::function<void(PauseControlTest&)> close;
    } cases[] = {
        {"Escape, Escape", [](auto& t) { t.tap(Key::Escape); }, [](auto& t) { t.tap(Key::Escape); }},
        {"P, P", [](auto& t) { t.tap(Key::P); }, [](auto& t) { t.tap(Key::P); }},
        {"Back, Enter", [](auto& t) { t.tap(Key::Back); }, [](auto& t) { t.tap(Key::Enter); }},
        {"pad Start, pad east", [](auto& t) { t.tap(Key::PadStart); }, [](auto& t) { t.tap(Key::PadEast); }},
        {"focus lost, Continue clicked",
         [](auto& t) {
             t.rt->applicationPause(true);
             t.rt->applicationPause(false);  // focus back: still paused, by design
             t.frames(1);
         },
         [](auto& t) {
             eng::Button* b = eng::Canvas::findButton(*t.rt, "continue");
             ASSERT_NE(b, nullptr);
             b->click();
             t.frames(1);
         }},
        {"the HUD's pause button, Space",
         [](auto& t) {
             eng::Button* b = eng::Canvas::findButton(*t.rt, "pause");
             ASSERT_NE(b, nullptr);
             b->click();
             t.frames(1);
         },
         [](auto& t) { t.tap(Key::Space); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open(*this);
        ASSERT_TRUE(pause->paused());
        EXPECT_TRUE(audio->paused());
        EXPECT_TRUE(pause->panel->activeSelf());
        const auto before = world();
        // The level's keys do not reach the character while the panel is up.
        // (Space and Enter would press Continue, the panel's default.)
        input->keyEvent(Key::Right, true);
        tap(Key::Up);
        frames(60);
        input->keyEvent(Key::Right, false);
        frames(1);
        EXPECT_EQ(world(), before);
        EXPECT_EQ(pc->move, 0) << "the held arrow did not reach the character";
        ASSERT_TRUE(pause->paused());
        c.close(*this);
        EXPECT_FALSE(pause->paused());
        EXPECT_FALSE(audio->paused());
        EXPECT_FALSE(pause->panel->activeSelf());
        EXPECT_EQ(rt->time().timeScale(), 1.0f);
        frames(20);
        EXPECT_NE(std::get<1>(world()), std::get<1>(before)) << "the walker goes on";
    }
}

TEST_F(PauseControlTest, PausingUnderAHintGoesBackToTheHintsStandstill) {
    eng::GameObject* sign = place("Hint", {-4.5f, 0.5f});
    eng::GameObject* hint = sign->find("Panel");
    sign->getComponent<game::turControl>()->Show();
    frames(1);
    tap(Key::Escape);  // the hint has no cancel button: Escape is the level's, and pauses
    ASSERT_TRUE(pause->paused());
    tap(Key::Escape);  // now the pause panel's
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(rt->time().timeScale(), 0.0f) << "the hint still holds the level";
    EXPECT_TRUE(alive(hint));
    tap(Key::Enter);
    EXPECT_FALSE(alive(hint));
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
}

TEST_F(PauseControlTest, ALevelThatGoesWhilePausedLeavesTimeAndSoundFree) {
    tap(Key::Escape);
    ASSERT_TRUE(pause->paused());
    rt->destroy(pauseObject);
    frames(1);
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(game::PauseControl::Instance, nullptr);
}

}  // namespace
}  // namespace enemy_test
