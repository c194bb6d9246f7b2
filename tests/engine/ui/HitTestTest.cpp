// Which button a canvas point reaches: drawing order, interactability, hidden popups, canvases.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiTestScene.h"
#include "support/TestRuntime.h"

namespace {

using eng::Vec2;

std::string nameOf(const eng::Button* b) { return b ? b->gameObject().name : "-"; }

class HitOrder : public ::testing::Test {
protected:
    void SetUp() override {
        eng::addUiKinds(rt->registry());
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        // Rects (canvas pixels): Back the whole canvas; Panel 100..500 x 100..400 with Child
        // 100..200 x 100..200 inside; Later 300..600 x 300..500 over Panel; Dead, Off and
        // Disabled small squares that must not be hit.
        rt->buildObjects(eng::Json::parse(R"([
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Back", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Button"}]},
            {"name": "Panel", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [100, 100], "sizeDelta": [400, 300]},
               {"type": "Button"}],
             "children": [{"name": "Child", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "sizeDelta": [100, 100]},
               {"type": "Button"}]}]},
            {"name": "Later", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [300, 300], "sizeDelta": [300, 200]},
               {"type": "Button"}]},
            {"name": "Dead", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [700, 100], "sizeDelta": [100, 100]},
               {"type": "Button", "interactable": false}]},
            {"name": "Off", "active": false, "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [900, 100], "sizeDelta": [100, 100]},
               {"type": "Button"}]},
            {"name": "Disabled", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [1100, 100], "sizeDelta": [100, 100]},
               {"type": "Button"}]}]},
          {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
            {"name": "Corner", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "sizeDelta": [50, 50]},
               {"type": "Button"}]}]}
        ])"), ctx);
        ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
        rt->find("Canvas/Disabled")->getComponent<eng::Button>()->setEnabled(false);
        canvas = rt->find("Canvas")->getComponent<eng::Canvas>();
    }
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime("");
    eng::Canvas* canvas = nullptr;
};

TEST_F(HitOrder, TopmostInteractableButtonWins) {
    const struct {
        Vec2 at;
        const char* expected;
    } cases[] = {
        {{150, 150}, "Child"},    // a child over its parent
        {{100, 100}, "Child"},    // the top-left edge belongs to the rect
        {{250, 150}, "Panel"},
        {{350, 350}, "Later"},    // a later sibling over an earlier one
        {{450, 250}, "Panel"},
        {{500, 250}, "Back"},     // the right edge does not
        {{750, 150}, "Back"},     // not interactable: the button under it answers
        {{950, 150}, "Back"},     // inactive
        {{1150, 150}, "Back"},    // component disabled
        {{10, 700}, "Back"},
        {{-1, 10}, "-"},          // off the canvas
        {{1280, 10}, "-"},
        {{10, 720}, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(canvas->hitTest(c.at)), c.expected) << "at " << c.at.x << ", " << c.at.y;
}

TEST_F(HitOrder, HigherSortOrderCanvasAnswersFirstAndOthersShowThrough) {
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*rt, {10, 10})), "Corner");
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*rt, {150, 150})), "Child");  // Top has nothing there
    rt->find("Top")->getComponent<eng::Canvas>()->sortOrder = -1;
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*rt, {10, 10})), "Back");
    rt->find("Canvas")->setActive(false);
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*rt, {10, 10})), "Corner");
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*rt, {150, 150})), "-");
}

TEST(PopupHits, HiddenPopupHitsNothingAndShownBackdropCoversTheHud) {
    uitest::UiScene s;
    ASSERT_EQ(s.loadLog, "");
    const Vec2 play{640, 360}, close{1230, 50};
    const Vec2 jump = s.centerOf("Jump");
    const struct {
        const char* state;
        const char* atPlay;
        const char* atClose;
        const char* atJump;
    } expected[] = {{"hidden", "-", "-", "Jump"}, {"shown", "Play", "Close", "-"}, {"hidden again", "-", "-", "Jump"}};
    for (const auto& e : expected) {
        s.showPopup(std::string(e.state) == "shown");
        EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*s.rt, play)), e.atPlay) << e.state;
        EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*s.rt, close)), e.atClose) << e.state;
        EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*s.rt, jump)), e.atJump) << e.state;
    }
    // A backdrop that does not block lets the HUD's buttons through.
    s.showPopup(true);
    s.object("Popup").getComponent<eng::Image>()->blocksPointers = false;
    EXPECT_EQ(nameOf(eng::Canvas::hitTestAll(*s.rt, jump)), "Jump");
}

}  // namespace

// What an input script may press: a button some point of which a finger reaches.
TEST(PopupHits, AButtonIsReachableWhileAnyPartOfItShows) {
    uitest::UiScene s;
    ASSERT_EQ(s.loadLog, "");
    eng::Button& jump = s.button("Jump");
    eng::Button& play = s.button("Popup/Play");
    EXPECT_TRUE(eng::Canvas::reachable(*s.rt, jump));
    EXPECT_FALSE(eng::Canvas::reachable(*s.rt, play)) << "on a hidden popup";
    s.showPopup(true);
    EXPECT_FALSE(eng::Canvas::reachable(*s.rt, jump)) << "under the popup's blocking backdrop";
    EXPECT_TRUE(eng::Canvas::reachable(*s.rt, play));
    s.showPopup(false);
    EXPECT_TRUE(eng::Canvas::reachable(*s.rt, jump));
}

TEST_F(HitOrder, APartlyCoveredButtonIsReachableAndAWhollyCoveredOneIsNot) {
    // Panel lies under Child and Later at its corners but shows between them.
    EXPECT_TRUE(eng::Canvas::reachable(*rt, *rt->find("Canvas/Panel")->getComponent<eng::Button>()));
    EXPECT_TRUE(eng::Canvas::reachable(*rt, *rt->find("Canvas/Panel/Child")->getComponent<eng::Button>()));
    // Child fills the whole of a button placed exactly under it.
    eng::GameObject* under = rt->find("Canvas/Panel");
    rt->find("Canvas/Panel/Child")->getComponent<eng::UIRect>()->sizeDelta = {400, 300};
    EXPECT_FALSE(eng::Canvas::reachable(*rt, *under->getComponent<eng::Button>()));
}
