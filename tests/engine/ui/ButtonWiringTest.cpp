// Buttons wired by name in scene files, listeners added by code, and holds per pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiTestScene.h"
#include "support/TestRuntime.h"

namespace {

using uitest::Calls;

// The two wired calls come from the scene file and the lambda is added after loading, so the
// expected order puts code listeners behind whatever the scene names.
TEST(ButtonWiring, SceneCallsRunFirstThenCodeListeners) {
    uitest::UiScene s;
    ASSERT_EQ(s.loadLog, "");
    s.showPopup(true);
    eng::Button& play = s.button("Popup/Play");
    play.onClick.addListener([&s] { s.recorder().note("listener"); });
    play.click();
    // The first call has no kind and reaches Recorder (the first that answers); the second names
    // Echo, which answers to the same operation on the same object.
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay", "listener"}));

    // A button that is not interactable drops the whole click: neither the scene calls nor the
    // listener run. The empty list also relies on takeCalls() having emptied the record after the
    // first click.
    play.interactable = false;
    play.click();
    EXPECT_EQ(s.takeCalls(), Calls{});

    // Written back, the wiring names the same paths it was read from.
    const eng::ComponentType* type = play.type();
    // A fatal check, because the next statement dereferences the pointer.
    ASSERT_NE(type, nullptr);
    // Only the entry that named a component writes one back; the first stays without the key, so
    // reading the dump again would resolve it the same way.
    EXPECT_EQ(type->dump(play)["onClick"], eng::Json::parse(R"([{"target": "Game", "op": "ClickPlay"},
        {"target": "Game", "op": "ClickPlay", "component": "Echo"}])"));
}

// A hold is tracked by pointer id. Pressing 0, 0 and 1 leaves pointers 0 and 1 down and runs
// OnRight once; releasing 0 leaves 1, releasing 7 changes nothing, and releasing 1 ends the hold
// and runs OutRight.
TEST(ButtonWiring, HoldRunsPressOnceAndReleaseWhenTheLastPointerLetsGo) {
    uitest::UiScene s;
    eng::Button& left = s.button("Left");
    left.press(0);
    left.press(0);  // the same pointer again changes nothing
    left.press(1);
    EXPECT_EQ(s.takeCalls(), Calls{"OnRight"});
    left.release(0);
    left.release(7);  // never pressed it
    EXPECT_TRUE(left.held());
    EXPECT_EQ(s.takeCalls(), Calls{});
    left.release(1);
    EXPECT_FALSE(left.held());
    EXPECT_EQ(s.takeCalls(), Calls{"OutRight"});

    // A refused press must not be remembered either, or the button would count as held with no
    // OnRight having run.
    left.interactable = false;
    left.press(0);
    EXPECT_FALSE(left.held());
    EXPECT_EQ(s.takeCalls(), Calls{});
}

// A press that ran OnRight has to be paired with OutRight even when no pointer lets go, otherwise
// whatever the press started would go on. Both ways of losing the button release it at once, with
// no frame run in between.
TEST(ButtonWiring, HidingOrDisablingAHeldButtonReleasesIt) {
    uitest::UiScene s;
    eng::Button& left = s.button("Left");
    left.press(0);
    s.object("Left").setActive(false);
    EXPECT_FALSE(left.held());
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
    left.press(0);  // inactive: ignored
    EXPECT_FALSE(left.held());

    // The record was last emptied before the ignored press, so the single pair expected at the end
    // also shows that this press ran nothing.
    s.object("Left").setActive(true);
    left.press(2);
    left.setEnabled(false);
    EXPECT_FALSE(left.held());
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
}

// Builds a one-button scene around wiring text given by each test. Echo is registered as a kind
// but not placed on Game, so a call that names it there finds no component.
class BadWiring : public ::testing::Test {
protected:
    void SetUp() override {
        // The kinds have to be registered before build() runs, since the scene text refers to them
        // by type name.
        eng::addUiKinds(rt->registry());
        rt->registry().add<uitest::Recorder>("Recorder");
        rt->registry().add<uitest::Echo>("Echo");
    }
    // The text is spliced in as a bare JSON value, so a caller can also pass something that is not
    // a list. Returns the load errors; an empty result means the wiring was accepted.
    std::vector<std::string> build(const std::string& onClick) {
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "scenes/bad.json";
        rt->buildObjects(eng::Json::parse(R"([{"name": "Game", "components": [{"type": "Recorder"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Go", "components": [{"type": "Button", "onClick": )" + onClick + "}]}]}]"),
                         ctx);
        return ctx.errors;
    }
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime("");
};

TEST_F(BadWiring, EveryFaultIsReportedWithFileAndObject) {
    const struct {
        const char* onClick;
        const char* message;
    } cases[] = {
        {R"([{"target": "Game", "op": "NoSuchOp"}])", "no component of Game has that operation"},
        {R"([{"target": "Game", "op": "ClickPlay", "component": "Echo"}])", "no component of Game has that operation"},
        {R"([{"target": "Nowhere", "op": "ClickPlay"}])", "missing object \"Nowhere\""},
        {R"([{"op": "ClickPlay"}])", "needs \"target\""},
        {R"([{"target": "Game"}])", "needs \"target\""},
        {R"("ClickPlay")", "expected a list"},
        {R"([{"target": "Game", "op": "ClickPlay", "arg": 1}])", "the operation takes no argument"},
    };
    // The rounds share one runtime, but each build() starts with a fresh error list, so a count of
    // one means that a single fault gives a single message.
    for (const auto& c : cases) {
        std::vector<std::string> errors = build(c.onClick);
        ASSERT_EQ(errors.size(), 1u) << c.onClick;
        EXPECT_NE(errors[0].find("scenes/bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

// Arguments are checked when the call runs, not at load: even "three" for a numeric operation
// builds without an error.
TEST_F(BadWiring, CallsPassTheirArgumentAndAMisfitIsLogged) {
    ASSERT_TRUE(build(R"([{"target": "Game", "op": "ClickLevel", "arg": 3},
                          {"target": "Game", "op": "GetMorHeart", "arg": "heart"},
                          {"target": "Game", "op": "ClickLevel", "arg": "three"},
                          {"target": "Game", "op": "ClickLevel"}])").empty());
    eng::Button* go = rt->find("Canvas/Go")->getComponent<eng::Button>();
    // Added after the load, this call never passed the loader's checks, so its unwanted argument
    // first shows at the click.
    go->onClick.calls.push_back({rt->find("Game"), "Jump", "", 1});  // wired by code, wrongly
    eng::LogCapture log;
    go->click();
    // A call that cannot run does not stop those after it: "three" is skipped, yet the entry
    // behind it still runs, and its missing argument arrives as 0.
    EXPECT_EQ(rt->find("Game")->getComponent<uitest::Recorder>()->calls,
              (Calls{"ClickLevel(3)", "GetMorHeart(heart)", "ClickLevel(0)"}));
    EXPECT_TRUE(log.contains("Canvas/Go: button call \"ClickLevel\" on Game cannot run: its argument \"three\" does not fit"))
        << log.text();
    EXPECT_TRUE(log.contains("button call \"Jump\" on Game cannot run: the operation takes no argument")) << log.text();
}

TEST_F(BadWiring, ATargetDestroyedSinceLoadIsSkippedWithALogLine) {
    ASSERT_TRUE(build(R"([{"target": "Game", "op": "ClickPlay"}])").empty());
    eng::Button* go = rt->find("Canvas/Go")->getComponent<eng::Button>();
    rt->destroy(rt->find("Game"));
    // The frame lets the destruction finish, so that by the click the stored target reads as
    // empty.
    test::runFrames(*rt, 1);
    eng::LogCapture log;
    go->click();
    EXPECT_TRUE(log.contains("Canvas/Go: button call \"ClickPlay\" has no target")) << log.text();
}

TEST_F(BadWiring, AnOverrideReplacesTheSceneWiringAndOnlyItsTargetsResolve) {
    // Two reads of one event in one file: the first read's references must not land anywhere,
    // nor be reported when they lead nowhere.
    eng::LoadContext ctx;
    ctx.runtime = rt.get();
    ctx.file = "inline";
    // The override replaces the list instead of adding to it. Of the three targets only B counts:
    // Gone would otherwise show as a load error, and A, which exists, as a recorded call.
    rt->buildObjects(eng::Json::parse(R"([
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "Recorder"}]},
        {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "Gone", "op": "Jump"},
                                                                    {"target": "A", "op": "Jump"}]}],
         "override": {"Button": {"onClick": [{"target": "B", "op": "CallFire"}]}}}])"), ctx);
    // The streamed text is evaluated only when the check fails, which is when front() has an
    // element to return.
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    rt->find("Go")->getComponent<eng::Button>()->click();
    EXPECT_EQ(rt->find("A")->getComponent<uitest::Recorder>()->calls, Calls{});
    EXPECT_EQ(rt->find("B")->getComponent<uitest::Recorder>()->calls, Calls{"CallFire"});
}

}  // namespace
