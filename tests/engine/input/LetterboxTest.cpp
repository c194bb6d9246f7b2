// Window pixels to canvas pixels under letterboxing, and what the bars hit (nothing).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"
#include "support/TestRuntime.h"

namespace {

using eng::Vec2;

TEST(Letterbox, WindowToCanvasAndBack) {
    const struct {
        Vec2 window, pixel, canvas;
    } cases[] = {
        {{1280, 720}, {100, 200}, {100, 200}},
        {{1920, 1200}, {0, 60}, {0, 0}},           // 1.5x, 60-pixel bars above and below
        {{1920, 1200}, {960, 600}, {640, 360}},
        {{1920, 1200}, {960, 30}, {640, -20}},     // in the top bar: above the canvas
        {{1920, 1200}, {960, 1170}, {640, 740}},   // in the bottom bar: below it
        {{1000, 1000}, {0, 218.75f}, {0, 0}},      // 0.78125x, 218.75-pixel bars
        {{1000, 1000}, {1000, 781.25f}, {1280, 720}},
        {{2560, 1080}, {320, 0}, {0, 0}},          // 1.5x, 320-pixel bars left and right
        {{2560, 1080}, {100, 540}, {-146.66667f, 360}},
        {{0, 720}, {10, 10}, {-1, -1}},            // a window without area hits nothing
    };
    for (const auto& c : cases) {
        Vec2 got = eng::windowToCanvas(c.pixel, c.window);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.window.x << "x" << c.window.y << " at " << c.pixel.x << ", " << c.pixel.y;
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.window.x << "x" << c.window.y << " at " << c.pixel.x << ", " << c.pixel.y;
        if (c.window.x > 0) {
            Vec2 back = eng::canvasToWindow(got, c.window);
            EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
            EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
        }
    }
}

class LetterboxedHits : public ::testing::Test {
protected:
    void SetUp() override {
        eng::addUiKinds(rt->registry());
        input = rt->add(std::make_unique<eng::Input>());
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        // A button over the whole canvas, and one in its top-left corner: a pixel of a bar next
        // to either must hit nothing.
        rt->buildObjects(eng::Json::parse(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Whole", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Button"}]},
            {"name": "Corner", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "sizeDelta": [100, 100]},
               {"type": "Button"}]}]}])"), ctx);
        ASSERT_TRUE(ctx.errors.empty());
        rt->find("Canvas/Corner")->getComponent<eng::Button>()->onClick.addListener([this] { ++cornerClicks; });
    }
    const char* hitAt(Vec2 windowPixel, Vec2 window) const {
        eng::Button* b = eng::Canvas::hitTestAll(*rt, eng::windowToCanvas(windowPixel, window));
        return b ? b->gameObject().name.c_str() : "-";
    }
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime("");
    eng::Input* input = nullptr;
    int cornerClicks = 0;
};

TEST_F(LetterboxedHits, PointsInTheBarsHitNothing) {
    const struct {
        Vec2 window, pixel;
        const char* expected;
    } cases[] = {
        {{1920, 1200}, {10, 59}, "-"},        // top bar, just above the corner button
        {{1920, 1200}, {10, 61}, "Corner"},
        {{1920, 1200}, {960, 1139}, "Whole"},
        {{1920, 1200}, {960, 1141}, "-"},     // bottom bar
        {{1000, 1000}, {5, 200}, "-"},
        {{1000, 1000}, {5, 220}, "Corner"},
        {{1000, 1000}, {500, 780}, "Whole"},
        {{1000, 1000}, {500, 790}, "-"},
        {{2560, 1080}, {319, 10}, "-"},       // left bar
        {{2560, 1080}, {321, 10}, "Corner"},
        {{2560, 1080}, {2239, 540}, "Whole"},
        {{2560, 1080}, {2241, 540}, "-"},     // right bar
    };
    for (const auto& c : cases)
        EXPECT_STREQ(hitAt(c.pixel, c.window), c.expected) << c.window.x << "x" << c.window.y << " at "
                                                           << c.pixel.x << ", " << c.pixel.y;
}

TEST_F(LetterboxedHits, ATapConvertedFromTheWindowClicks) {
    const Vec2 window{1000, 1000};
    input->pointerEvent(0, eng::PointerPhase::Down, eng::windowToCanvas({40, 250}, window));
    input->pointerEvent(0, eng::PointerPhase::Up, eng::windowToCanvas({41, 251}, window));
    // The same tap in the bar above does nothing.
    input->pointerEvent(1, eng::PointerPhase::Down, eng::windowToCanvas({40, 100}, window));
    input->pointerEvent(1, eng::PointerPhase::Up, eng::windowToCanvas({40, 100}, window));
    test::runFrames(*rt, 1);
    EXPECT_EQ(cornerClicks, 1);
}

}  // namespace
