// On-screen controls hidden on a desktop until a touch comes: a finger, or a script's press.
#include <gtest/gtest.h>

#include "engine/ui/TouchControls.h"
#include "engine/ui/UiTestScene.h"

namespace {

using uitest::Calls;

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.loadLog, "");
        left = s.centerOf("Left");
        auto* t = s.rt->find("Canvas")->addComponent<eng::TouchControls>();
        t->controls = {&s.object("Left"), &s.object("Jump")};
        s.frame();
    }
    bool shown(const char* path) const { return s.object(path).activeSelf(); }
    uitest::UiScene s;
    eng::Vec2 left;
};

TEST_F(TouchControlsTest, HiddenUntilAFingerComesAndTheMouseIsNoFinger) {
    EXPECT_FALSE(shown("Left"));
    EXPECT_FALSE(shown("Jump"));
    EXPECT_TRUE(shown("Right")) << "only the listed controls hide";
    s.down(eng::Input::kMouse, left);
    s.up(eng::Input::kMouse, left);
    s.frame();
    s.frame();
    EXPECT_FALSE(shown("Left"));
    EXPECT_EQ(s.takeCalls(), Calls{}) << "a hidden button is not pressed";
    // The first finger shows them; that very tap lands on nothing (they were not there yet).
    s.down(0, left);
    s.up(0, left);
    s.frame();
    s.frame();
    EXPECT_TRUE(shown("Left"));
    EXPECT_TRUE(shown("Jump"));
    s.down(0, left);
    s.frame();
    EXPECT_EQ(s.takeCalls(), Calls{"OnRight"});
}

TEST_F(TouchControlsTest, AScriptedPressCountsAsATouchAtOnce) {
    eng::TouchControls::showAll(*s.rt);
    EXPECT_TRUE(shown("Left")) << "before the next update, so the script finds the button";
    ASSERT_NE(eng::Canvas::findButton(*s.rt, "left"), nullptr);
}

}  // namespace
