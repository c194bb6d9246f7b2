// Keys on popups: the topmost dialog's default and cancel buttons, the keys it leaves to the
// game, and which dialog is topmost as popups open and close over one another.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Dialog.h"
#include "engine/ui/UiTestScene.h"

namespace {

using eng::Key;
using uitest::Calls;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.loadLog, "");
        popup = s.object("Popup").addComponent<eng::Dialog>();
        popup->defaultButton = &s.button("Popup/Play");
        popup->cancelButton = &s.button("Popup/Close");
        // A second popup over the first that has only a default button: the HUD's fire button
        // stands in for it.
        second = s.rt->createObject("Second");
        second->setActive(false);
        secondDialog = second->addComponent<eng::Dialog>();
        secondDialog->defaultButton = &s.button("Fire");
    }
    void tap(Key k) const {
        s.input->keyEvent(k, true);
        s.input->keyEvent(k, false);
        s.frame();
    }
    uitest::UiScene s;
    eng::Dialog* popup = nullptr;
    eng::GameObject* second = nullptr;
    eng::Dialog* secondDialog = nullptr;
};

TEST_F(DialogTest, TheTopmostDialogTakesItsKeysAndLeavesTheRestToTheGame) {
    // No popup: every key is the game's.
    tap(Key::Enter);
    EXPECT_TRUE(s.input->keyDown(Key::Enter));
    EXPECT_EQ(s.input->topDialog(), nullptr);

    s.showPopup(true);
    EXPECT_EQ(s.input->topDialog(), popup);
    const struct {
        Key key;
        Calls calls;
        bool gameSeesIt;
    } cases[] = {
        {Key::Enter, {"ClickPlay", "Echo.ClickPlay"}, false},
        {Key::Space, {"ClickPlay", "Echo.ClickPlay"}, false},
        {Key::PadSouth, {"ClickPlay", "Echo.ClickPlay"}, false},
        {Key::Up, {}, true},
        {Key::P, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(eng::keyName(c.key)));
        tap(c.key);
        EXPECT_EQ(s.takeCalls(), c.calls);
        EXPECT_EQ(s.input->keyDown(c.key), c.gameSeesIt);
    }
    // Cancel closes this popup (its handler hides it), and the dialog goes with it.
    tap(Key::Escape);
    EXPECT_EQ(s.takeCalls(), Calls{"ClosePopup"});
    EXPECT_FALSE(s.input->keyDown(Key::Escape));
    EXPECT_EQ(s.input->topDialog(), nullptr);
    tap(Key::Escape);
    EXPECT_TRUE(s.input->keyDown(Key::Escape));
    EXPECT_EQ(s.takeCalls(), Calls{});
}

TEST_F(DialogTest, AKeyTheDialogTookIsNotHeldForTheGameUntilLetGo) {
    s.showPopup(true);
    s.input->keyEvent(Key::Space, true);
    s.frame();
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay"}));
    s.showPopup(false);
    s.frame();
    // Still held on the keyboard, but the press belonged to the popup: the game does not fire
    // on it, nor see it held, nor see it go up.
    EXPECT_FALSE(s.input->key(Key::Space));
    s.input->keyEvent(Key::Space, false);
    s.frame();
    EXPECT_FALSE(s.input->keyUp(Key::Space));
    tap(Key::Space);
    EXPECT_TRUE(s.input->keyDown(Key::Space));
}

TEST_F(DialogTest, TheDialogThatBecameActiveLastIsTopmost) {
    s.showPopup(true);
    second->setActive(true);
    EXPECT_EQ(s.input->topDialog(), secondDialog);
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), Calls{"CallFire"});
    // The second dialog has no cancel button: Escape passes it by and reaches the game, not the
    // popup under it.
    tap(Key::Escape);
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_TRUE(s.input->keyDown(Key::Escape));

    second->setActive(false);
    EXPECT_EQ(s.input->topDialog(), popup);
    // Shown again, the popup under it comes back over it.
    second->setActive(true);
    s.showPopup(false);
    s.showPopup(true);
    EXPECT_EQ(s.input->topDialog(), popup);

    // A dialog destroyed with its object stops hearing keys in the frame it is destroyed.
    s.rt->destroy(&s.object("Popup"));
    EXPECT_EQ(s.input->topDialog(), secondDialog);
    s.frame();
    EXPECT_EQ(s.input->topDialog(), secondDialog);
}

TEST_F(DialogTest, ADefaultButtonThatCannotBePressedStillTakesItsKey) {
    s.showPopup(true);
    s.button("Popup/Play").interactable = false;
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_FALSE(s.input->keyDown(Key::Enter));
    // A button destroyed on its own, while its dialog stays: the reference reads as empty, like
    // every reference to a freed object, so the dialog no longer uses that key and it goes on.
    s.rt->destroy(&s.object("Popup/Close"));
    s.frame();
    EXPECT_EQ(s.input->topDialog()->cancelButton, nullptr);
    tap(Key::Escape);
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_TRUE(s.input->keyDown(Key::Escape));
}

TEST_F(DialogTest, AKeyWaitedForGoesToTheWaiterAloneAndEscapeCallsTheWaitOff) {
    s.showPopup(true);
    std::vector<std::optional<Key>> got;
    auto wait = [&] { s.input->captureNextKey([&got](std::optional<Key> k) { got.push_back(k); }); };
    wait();
    tap(Key::Enter);  // the popup's default key, but the wait comes first
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_FALSE(s.input->keyDown(Key::Enter));
    EXPECT_FALSE(s.input->capturing()) << "one key a wait";
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay"}));
    wait();
    tap(Key::Escape);
    EXPECT_EQ(got, (std::vector<std::optional<Key>>{Key::Enter, std::nullopt}));
    EXPECT_EQ(s.takeCalls(), Calls{}) << "the Escape that called the wait off closed nothing";
}

}  // namespace

namespace {

// A player without a pointer: arrows pick among the dialog's choices, laid out two a row here
//   Play  Close
//   Fire  Jump
// Enter presses the pick instead of the default button, and the frame sits on the pick.
TEST_F(DialogTest, ArrowsPickAmongTheChoicesAndEnterPressesThePick) {
    for (const char* name : {"Popup/Play", "Popup/Close", "Fire", "Jump"}) popup->choices.push_back(&s.button(name));
    popup->columns = 2;
    eng::GameObject* frame = s.rt->createObject("Frame", &s.object("Popup").transform());
    frame->setActive(false);
    popup->focusFrame = frame;
    s.showPopup(true);
    auto picked = [&] { return popup->focused() ? popup->focused()->gameObject().name : std::string("-"); };
    EXPECT_EQ(picked(), "-");
    const struct {
        Key key;
        const char* picks;
    } steps[] = {
        {Key::Down, "Play"},      // the first arrow picks the first choice that can be pressed
        {Key::Right, "Close"},
        {Key::Right, "Close"},    // off the row's end: stays
        {Key::PadDown, "Jump"},
        {Key::Left, "Fire"},
        {Key::Left, "Fire"},
        {Key::PadUp, "Play"},
        {Key::Up, "Play"},        // off the top: stays
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(eng::keyName(step.key)));
        tap(step.key);
        EXPECT_EQ(picked(), step.picks);
        EXPECT_FALSE(s.input->keyDown(step.key));  // the dialog's, not the game's
        EXPECT_TRUE(frame->activeSelf());
        EXPECT_EQ(frame->transform().parent(), &popup->focused()->transform());
    }
    s.takeCalls();
    tap(Key::Right);
    tap(Key::Down);
    tap(Key::Enter);
    EXPECT_EQ(picked(), "Jump");
    EXPECT_EQ(s.takeCalls(), Calls{});  // the jump button has no click: the default was not pressed either

    // A choice that cannot be pressed is stepped over; one that goes away drops the pick, and
    // Enter is the default button's again.
    tap(Key::Left);
    s.button("Popup/Close").interactable = false;
    tap(Key::Up);
    EXPECT_EQ(picked(), "Play");
    tap(Key::Right);
    EXPECT_EQ(picked(), "Play");
    tap(Key::Down);
    EXPECT_EQ(picked(), "Fire");
    s.object("Fire").setActive(false);
    s.frame();
    EXPECT_EQ(picked(), "-");
    EXPECT_FALSE(frame->activeSelf());
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay"}));

    // Opened again, the popup starts without a pick.
    tap(Key::Down);
    EXPECT_EQ(picked(), "Play");
    s.showPopup(false);
    s.showPopup(true);
    EXPECT_EQ(picked(), "-");
}

// Level select has choices and no default button: Enter there was a dead key until an arrow was
// pressed. A first Enter picks the first choice that can be pressed, the second presses it.
TEST_F(DialogTest, EnterWithNoPickAndNoDefaultPicksTheFirstChoice) {
    popup->defaultButton = nullptr;
    s.button("Popup/Close").interactable = false;
    for (const char* name : {"Popup/Close", "Popup/Play"}) popup->choices.push_back(&s.button(name));
    s.showPopup(true);
    s.takeCalls();
    tap(Key::Enter);
    ASSERT_NE(popup->focused(), nullptr);
    EXPECT_EQ(popup->focused()->gameObject().name, "Play");
    EXPECT_EQ(s.takeCalls(), Calls{});
    EXPECT_FALSE(s.input->keyDown(Key::Enter));  // the dialog's, not the game's
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), (Calls{"ClickPlay", "Echo.ClickPlay"}));

    // With nothing it could pick, the key goes on to the game.
    popup->choices.clear();
    tap(Key::Enter);
    s.input->keyEvent(Key::Enter, true);
    EXPECT_TRUE(s.input->keyDown(Key::Enter));
    s.input->keyEvent(Key::Enter, false);
}

// The menu woke its daily reward popup before itself, and the menu's Enter reached its Play
// button under the popup: a dialog inside another is above it, whatever woke first.
TEST_F(DialogTest, ADialogInsideAnotherIsAboveItWhicheverWokeFirst) {
    second->transform().setParent(&s.object("Popup").transform(), false);
    second->setActive(true);
    s.showPopup(true);
    EXPECT_EQ(s.input->topDialog(), secondDialog);
    // The outer dialog wakes after the inner one, as a scene's objects wake.
    popup->setEnabled(false);
    popup->setEnabled(true);
    EXPECT_EQ(s.input->topDialog(), secondDialog);
    tap(Key::Enter);
    EXPECT_EQ(s.takeCalls(), Calls{"CallFire"});
    second->setActive(false);
    EXPECT_EQ(s.input->topDialog(), popup);
}

}  // namespace
