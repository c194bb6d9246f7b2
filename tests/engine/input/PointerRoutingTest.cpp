// Pointers reaching the HUD's buttons: per-finger holds, clicks within a frame, leaving a
// button, hidden popups, and buttons that go away while held.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiTestScene.h"

namespace {

using eng::Vec2;
using uitest::Calls;

// Sends pointer events into a loaded HUD scene and compares the handler calls it records. Events
// queue up until frame() routes them in order, and takeCalls() hands over the calls made since it
// was last asked. Hiding a button or calling releaseAll() ends holds at once, without a frame.
// Each pointer id keeps its own press, so a test can mix fingers and the mouse.
class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal check here skips the test body, so no test runs on a scene that logged a problem
        // while loading.
        ASSERT_EQ(s.loadLog, "");
        // The centres are read once, so they stay usable after a test hides or destroys the
        // button.
        left = s.centerOf("Left");
        right = s.centerOf("Right");
        fire = s.centerOf("Fire");
        jump = s.centerOf("Jump");
    }
    uitest::UiScene s;
    Vec2 left, right, fire, jump;
    // A spot with no button under it. The next two lie on buttons of the popup and hit nothing
    // while it is hidden.
    const Vec2 nothing{640, 100};
    const Vec2 play{640, 360};
    const Vec2 close{1230, 50};
};

TEST_F(PointerRouting, TwoFingersHoldTwoButtonsIndependently) {
    s.down(0, left);
    s.frame();
    s.down(1, right);
    s.frame();
    // The names cross over: the Left button calls OnRight and OutRight, the Right button OnLeft
    // and OutLeft. The tests below rely on the same pairs.
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OnLeft"}));
    EXPECT_TRUE(s.button("Left").held());
    EXPECT_TRUE(s.button("Right").held());

    s.up(1, right);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{"OutLeft"});
    EXPECT_TRUE(s.button("Left").held());
    EXPECT_FALSE(s.button("Right").held());

    // A third finger taps fire while the first still holds left.
    s.down(2, fire);
    s.up(2, fire);
    s.frame();
    // Down and up arrived in the same frame and still make a click.
    EXPECT_EQ(s.takeCalls(), Calls{"CallFire"});
    EXPECT_TRUE(s.button("Left").held());

    s.up(0, left);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{"OutRight"});
    EXPECT_EQ(s.input->heldButton(0), nullptr);
}

TEST_F(PointerRouting, ARecordingHearsNamedButtonsAsPointersPressAndLetGoOfThem) {
    std::vector<std::string> heard;
    // The observer gets the button's input name, "left", not the object's name, "Left".
    s.input->setObserver([&heard](const eng::InputChange& c) {
        heard.push_back(std::string(c.press ? "press " : "release ") + (c.isKey ? "key" : c.button));
    });
    s.down(0, left);
    s.down(1, fire);
    s.move(1, nothing);  // slid off: let go without a click
    s.frame();
    s.up(0, left);
    s.down(2, nothing);  // nothing there to press
    s.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"press left", "press fire", "release fire", "release left"}));
    // The observer refers to a local list, while the Input belongs to the fixture and outlives it,
    // so it is taken off before the list goes.
    s.input->setObserver({});
}

TEST_F(PointerRouting, GesturesOnOneButton) {
    const struct {
        const char* what;
        // Fed in order, so a press in the middle of the frame acts before the events after it.
        std::vector<std::pair<eng::PointerPhase, Vec2>> events;  // one finger, all in one frame
        Calls expected;
    } cases[] = {
        {"a tap clicks", {{eng::PointerPhase::Down, fire}, {eng::PointerPhase::Up, fire}}, {"CallFire"}},
        {"moving within it still clicks",
         {{eng::PointerPhase::Down, fire}, {eng::PointerPhase::Move, fire + Vec2{30, 30}}, {eng::PointerPhase::Up, fire}},
         {"CallFire"}},
        {"up over another button clicks neither", {{eng::PointerPhase::Down, fire}, {eng::PointerPhase::Up, jump}}, {}},
        {"leaving and coming back does not click",
         {{eng::PointerPhase::Down, fire}, {eng::PointerPhase::Move, nothing}, {eng::PointerPhase::Move, fire},
          {eng::PointerPhase::Up, fire}},
         {}},
        {"sliding onto a button presses nothing",
         {{eng::PointerPhase::Down, nothing}, {eng::PointerPhase::Move, left}, {eng::PointerPhase::Up, fire}}, {}},
        {"sliding off a hold button releases it, no click",
         {{eng::PointerPhase::Down, left}, {eng::PointerPhase::Move, right}, {eng::PointerPhase::Up, right}},
         {"OnRight", "OutRight"}},
        {"a second down without an up ends the first hold",
         {{eng::PointerPhase::Down, left}, {eng::PointerPhase::Down, jump}, {eng::PointerPhase::Up, jump}},
         {"OnRight", "OutRight", "Jump"}},
        {"an up with no down is nothing", {{eng::PointerPhase::Up, fire}}, {}},
    };
    for (const auto& c : cases) {
        for (auto [phase, at] : c.events) s.input->pointerEvent(4, phase, at);
        s.frame();
        EXPECT_EQ(s.takeCalls(), c.expected) << c.what;
        // Each case must end with the finger free, since the next one uses the same finger.
        EXPECT_EQ(s.input->heldButton(4), nullptr) << c.what;
    }
}

TEST_F(PointerRouting, ButtonsStillWorkWhileGameTimeIsStopped) {
    // A tutorial hint stops game time; the hint's own buttons must still answer.
    s.rt->time().setTimeScale(0.0f);
    s.down(0, fire);
    s.up(0, fire);
    s.down(1, left);
    s.frame();
    EXPECT_EQ(s.takeCalls(), (Calls{"CallFire", "OnRight"}));
}

TEST_F(PointerRouting, MouseAndFingerShareAHoldButton) {
    s.down(eng::Input::kMouse, left);
    s.down(3, left);
    s.frame();
    s.up(eng::Input::kMouse, left);
    s.frame();
    EXPECT_TRUE(s.button("Left").held());
    s.up(3, left);
    s.frame();
    // Two pointers on one button make one OnRight, and OutRight comes only when the last of them
    // lets go. The mouse going up first changes nothing.
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
}

TEST_F(PointerRouting, HiddenPopupButtonsHitNothingAndShownOnesHideTheHud) {
    s.down(0, play);
    s.up(0, play);
    s.down(0, close);
    s.up(0, close);
    s.frame();
    // Neither tap reached a button, although both points lie on popup buttons once it is shown.
    EXPECT_EQ(s.takeCalls(), Calls{});

    s.showPopup(true);
    // The backdrop takes this tap, so no Jump appears among the calls.
    s.down(0, jump);  // under the backdrop
    s.up(0, jump);
    s.down(0, play);
    s.up(0, play);
    // Close hides the popup from its click handler; the next tap at the same place, in the same
    // frame, reaches what lies under it.
    s.down(0, close);
    s.up(0, close);
    // By now the first tap has hidden the popup, so this one finds nothing and ClosePopup is
    // called once. That needs the target looked up for each event as it is routed, not once for
    // the frame.
    s.down(0, close);
    s.up(0, close);
    s.frame();
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay", "ClosePopup"}));
    EXPECT_FALSE(s.object("Popup").activeSelf());
}

TEST_F(PointerRouting, AButtonHiddenWhileHeldLetsGoAndNeverClicksLater) {
    s.down(0, left);
    s.down(1, fire);
    s.frame();
    // OutRight is called from within this change: the calls are taken below before another frame
    // runs. Fire is a click button and is dropped silently.
    s.object("Left").setActive(false);
    s.object("Fire").setActive(false);
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
    s.object("Fire").setActive(true);  // shown again under the finger that pressed it
    s.up(0, left);
    // The press was forgotten when Fire was hidden, so this release finds no press to complete,
    // although the button is back under the finger.
    s.up(1, fire);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_FALSE(s.button("Fire").held());
}

TEST_F(PointerRouting, AButtonDestroyedWhileHeldIsForgotten) {
    s.down(0, left);
    s.frame();
    s.rt->destroy(&s.object("Left"));
    s.frame();  // freed at the end of this frame
    // The destruction must let go exactly once, even though the object is first ended and then
    // freed.
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
    EXPECT_EQ(s.input->heldButton(0), nullptr);
    // The finger is still on the glass. Its move and release must not reach the freed button, nor
    // press Right by sliding onto it.
    s.move(0, right);
    s.up(0, left);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{});
}

TEST_F(PointerRouting, LosingFocusReleasesEveryHoldWithoutClicks) {
    s.down(0, left);
    s.down(1, fire);
    s.frame();
    s.up(1, fire);  // not yet routed: dropped with the focus
    s.input->releaseAll();
    // Only the hold button reports its release. Fire's waiting release is gone, so it makes no
    // click.
    EXPECT_EQ(s.takeCalls(), (Calls{"OnRight", "OutRight"}));
    // The finger's real release comes after the hold has ended and must not call OutRight a second
    // time.
    s.up(0, left);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_FALSE(s.button("Left").held());
    EXPECT_FALSE(s.button("Fire").held());
}

TEST_F(PointerRouting, ScriptsFindTheHudButtonsByInputName) {
    for (const char* name : {"left", "right", "jump", "fire"}) {
        eng::Button* b = eng::Canvas::findButton(*s.rt, name);
        ASSERT_NE(b, nullptr) << name;
        auto rect = eng::Canvas::rectOf(b->gameObject());
        ASSERT_TRUE(rect);
        // Being found by name is not enough: the button must also be the one hit at its own
        // centre, so nothing lies over it.
        EXPECT_EQ(eng::Canvas::hitTestAll(*s.rt, rect->center()), b) << name;
    }
    // A name that no button carries gives null rather than some other button.
    EXPECT_EQ(eng::Canvas::findButton(*s.rt, "pause"), nullptr);
}

}  // namespace
