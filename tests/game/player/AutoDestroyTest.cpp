// Self-removal after a delay of game time: destroyed, only deactivated, or kept for good.
#include "game/enemies/EnemyScene.h"
#include "game/player/AutoDestroy.h"

namespace enemy_test {
namespace {

using AutoDestroyTest = EnemyScene;

// Runs each case on a fresh object through three stretches: 27 running frames, 60 frames at time
// scale 0, then 6 more running frames, with the outcome checked only after the last.
TEST_F(AutoDestroyTest, RemovesOrHidesItsObjectOnceTheDelayHasPassed) {
    struct Case {
        const char* name;
        float delay;
        bool k;
        bool aliveAfter;
        bool activeAfter;
    };
    const Case cases[] = {
        {"no delay keeps it", 0.0f, false, true, true},
        {"destroyed after the delay", 0.5f, false, false, false},
        {"deactivated after the delay", 0.5f, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* o = rt->createObject("Effect");
        // Kept inactive until both fields are set, so the object first becomes active with this
        // case's values.
        o->setActive(false);
        auto* a = o->addComponent<game::AutoDestroy>();
        a->delayDes = c.delay;
        a->k = c.k;
        o->setActive(true);
        frames(27);  // 0.45 s: not yet
        EXPECT_TRUE(alive(o));
        EXPECT_TRUE(o->activeSelf());
        // Paused, the wait stands still.
        rt->time().setTimeScale(0.0f);
        frames(60);
        EXPECT_TRUE(alive(o));
        EXPECT_TRUE(o->activeSelf());
        rt->time().setTimeScale(1.0f);
        // 27 + 6 = 33 running frames, 0.55 s, just past the 0.5 s delay; the paused second adds
        // nothing.
        frames(6);
        EXPECT_EQ(alive(o), c.aliveAfter);
        // The destroyed case must not be dereferenced here; survivors are removed by hand.
        if (alive(o)) {
            EXPECT_EQ(o->activeSelf(), c.activeAfter);
            rt->destroy(o);
        }
        frames(1);
    }
}

}  // namespace
}  // namespace enemy_test
