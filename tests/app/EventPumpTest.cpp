// The application's pause and resume: a phone's background events (through the event watch),
// minimizing and focus on the desktop each tell the game once, and keys reach eng::Input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/EventPump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace {

// Drives the pump through SDL's own event queue: a test pushes made-up events, calls poll() and
// then checks the pump's flags, the input component or the pause notices a probe component
// recorded. The fixture starts SDL's event subsystem first, then a runtime holding input and
// probe, then the pump on that runtime. Pause notices can be read straight after poll(), while the
// key test runs a frame before it reads key state.
class PauseProbe : public eng::Component {
public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    static void describe(eng::TypeBuilder<PauseProbe>&) {}
};

struct EventPumpTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        rt = std::make_unique<eng::Runtime>("");
        input = rt->add(std::make_unique<eng::Input>());
        probe = rt->createObject("probe")->addComponent<PauseProbe>();
        pump = std::make_unique<app::EventPump>(*rt);
    }
    // Reverse of SetUp: the pump goes before the runtime it was built on, and SDL shuts down last.
    // From rt.reset() on, input and probe dangle.
    void TearDown() override {
        pump.reset();
        rt.reset();
        SDL_Quit();
    }
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL copies the event into its queue and runs event watches during this call, so a watch
        // sees it before poll().
        SDL_PushEvent(&e);
    }
    void pushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::Input* input = nullptr;
    PauseProbe* probe = nullptr;
    std::unique_ptr<app::EventPump> pump;
};

TEST_F(EventPumpTest, BackgroundAndForegroundPauseAndResumeOnce) {
    push(SDL_APP_WILLENTERBACKGROUND);
    pump->poll();
    EXPECT_TRUE(pump->background());
    push(SDL_APP_DIDENTERFOREGROUND);
    pump->poll();
    EXPECT_FALSE(pump->background());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(EventPumpTest, MinimizingStopsFramesAndFocusOnlyPauses) {
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second notice
    pump->poll();
    EXPECT_TRUE(pump->background());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump->poll();
    EXPECT_FALSE(pump->background());
    // Four window events leave two entries: lost and minimized give one true, restored and gained
    // one false.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pump->poll();
    EXPECT_FALSE(pump->background()) << "an unfocused window keeps running its frames";
    EXPECT_EQ(probe->pauses.back(), true);
}

TEST_F(EventPumpTest, ArrowKeysReachInputAndQuitIsNoticed) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&e);
    pump->poll();
    rt->frame(1.0 / 60.0);
    EXPECT_TRUE(input->key(eng::Key::Left));
    EXPECT_TRUE(input->keyDown(eng::Key::Left));
    // The reused event still carries SDLK_LEFT, so this release matches the earlier press.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    push(SDL_QUIT);
    pump->poll();
    rt->frame(1.0 / 60.0);
    EXPECT_FALSE(input->key(eng::Key::Left));
    EXPECT_TRUE(pump->quit());
}

}  // namespace
