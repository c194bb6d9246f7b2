// Anchors, pivots and nested layout on the 1280 x 720 canvas (y down).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenInsets.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiKinds.h"
#include "support/TestRuntime.h"

namespace {

using eng::CanvasRect;
using eng::Vec2;

// One row of the placement table. The expected corners are in canvas pixels, not relative to the
// parent.
struct PlaceCase {
    const char* what;
    // Rows fill these by position, so their order matters. Anchors and pivot are fractions of the
    // parent and of the rect itself; the last two are pixels.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    CanvasRect expected;
};

// The size is the anchors' span plus sizeDelta, and the pivot point of the rect lands on the same
// fraction of the span, moved by anchoredPosition. For the 10 / 20 inset the span is 400 x 200, so
// the size is 380 x 160 around the centre (300, 150), giving (110, 70)-(490, 230).
TEST(UIRectPlace, AnchorsPivotAndSizeInsideAParent) {
    const CanvasRect parent{{100, 50}, {500, 250}};  // 400 x 200
    // The parent is neither at the origin nor square, so a forgotten offset or swapped axes would
    // change the results.
    const PlaceCase cases[] = {
        {"pinned to the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {{250, 100}, {350, 200}}},
        {"top-left corner, offset in", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {{110, 70}, {160, 100}}},
        {"bottom-right corner, offset in", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30}, {{440, 200}, {490, 230}}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, parent},
        {"stretched with a 10 / 20 inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {{110, 70}, {490, 230}}},
        {"a bar along the top", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 40}, {{100, 60}, {500, 100}}},
        {"pivot at its top-right corner", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {40, 20}, {{260, 150}, {300, 170}}},
        {"stretched, pivot at a corner, moved", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-100, 0}, {{105, 55}, {405, 255}}},
    };
    for (const PlaceCase& c : cases) {
        eng::UIRect r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchoredPosition;
        r.sizeDelta = c.sizeDelta;
        // place() needs only the parent's rect, so a UIRect that belongs to no object or canvas
        // will do here.
        CanvasRect got = r.place(parent);
        EXPECT_EQ(got, c.expected) << c.what << ": got (" << got.min.x << ", " << got.min.y << ")-("
                                   << got.max.x << ", " << got.max.y << ")";
    }
}

// A canvas with stretched, pinned, plain, inactive and nested-canvas children, shared by the
// layout tests. A fatal failure in SetUp keeps the test body from running, so the tests can use
// the canvas pointer without checking it.
class CanvasLayout : public ::testing::Test {
protected:
    void SetUp() override {
        eng::addUiKinds(rt->registry());
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        rt->buildObjects(eng::Json::parse(R"([
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [
               {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -200]}],
             "children": [
               {"name": "Header", "components": [
                  {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                   "sizeDelta": [0, 80]}],
                "children": [
                  {"name": "Badge", "components": [
                     {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                      "anchoredPosition": [-10, 10], "sizeDelta": [40, 40]}]}]},
               {"name": "Body", "children": [{"name": "Icon", "components": [{"type": "UIRect"}]}]},
               {"name": "Hidden", "active": false, "components": [{"type": "UIRect"}]},
               {"name": "Overlay", "components": [{"type": "Canvas"}],
                "children": [{"name": "Cover", "components": [
                   {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]}]}
        ])"), ctx);
        ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
        canvas = rt->find("Canvas")->getComponent<eng::Canvas>();
    }
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime("");
    // Points into the runtime, which owns the component.
    eng::Canvas* canvas = nullptr;
};

// A layout entry with its object reduced to a name, so that expected lists can be written as
// literals.
struct Placed {
    std::string name;
    // Counted from the canvas being laid out, not from the scene's root: Overlay is 0 in its own
    // layout although it sits under Panel.
    int depth;
    CanvasRect area;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placed(const std::vector<eng::LayoutEntry>& entries) {
    std::vector<Placed> out;
    for (const auto& e : entries) out.push_back({e.object->name, e.depth, e.area});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Placed;
// without it a failed comparison would print raw bytes.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.name << "@" << p.depth << " (" << p.area.min.x << ", " << p.area.min.y << ")-(" << p.area.max.x
        << ", " << p.area.max.y << ")";
}

// Parents come before their children and siblings keep scene order, so Header's whole subtree
// precedes Body. Badge hangs from Header's top-right corner (1180, 100): moved by (-10, 10), its
// right edge is at 1170 and, 40 wide, its left at 1130.
TEST_F(CanvasLayout, NestedRectsInDrawingOrder) {
    // Inactive objects are left out; a nested canvas is a tree of its own; an object without a
    // UIRect (Body) fills its parent.
    const std::vector<Placed> expected = {
        {"Canvas", 0, {{0, 0}, {1280, 720}}},
        {"Panel", 1, {{100, 100}, {1180, 620}}},
        {"Header", 2, {{100, 100}, {1180, 180}}},
        {"Badge", 3, {{1130, 110}, {1170, 150}}},
        {"Body", 2, {{100, 100}, {1180, 620}}},
        {"Icon", 3, {{590, 310}, {690, 410}}},
    };
    EXPECT_EQ(placed(canvas->layout()), expected);

    // Panel is only 1080 x 520, but the nested canvas ignores it and starts again from the full
    // 1280 x 720.
    auto* overlay = rt->find("Canvas/Panel/Overlay")->getComponent<eng::Canvas>();
    EXPECT_EQ(placed(overlay->layout()), (std::vector<Placed>{{"Overlay", 0, {{0, 0}, {1280, 720}}},
                                                             {"Cover", 1, {{0, 0}, {1280, 720}}}}));
    EXPECT_EQ(eng::Canvas::inDrawOrder(*rt), (std::vector<eng::Canvas*>{canvas, overlay}));

    // Hiding Header takes Badge with it, so two of the six entries go.
    rt->find("Canvas/Panel/Header")->setActive(false);
    EXPECT_EQ(placed(canvas->layout()).size(), 4u);
}

// The smaller of 1920/1280 = 1.5 and 1200/720 = 1.67 is the scale. The canvas is then 1080 high,
// leaving (1200 - 1080) / 2 = 60 per bar, so Panel's top of 100 becomes 100 * 1.5 + 60 = 210.
TEST_F(CanvasLayout, WindowPixelsFollowTheLetterbox) {
    // 1920 x 1200 shows the canvas at 1.5x with 60-pixel bars above and below.
    auto entries = canvas->layout({1920, 1200});
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].area, (CanvasRect{{0, 60}, {1920, 1140}}));
    EXPECT_EQ(entries[1].area, (CanvasRect{{150, 210}, {1770, 990}}));
    // rectOf() takes no window size and answers in canvas pixels, without scale or bars.
    EXPECT_EQ(eng::Canvas::rectOf(*rt->find("Canvas/Panel/Header/Badge")), (CanvasRect{{1130, 110}, {1170, 150}}));
}

TEST_F(CanvasLayout, ASafeAreaKeepsAPanelAndItsChildrenOutOfTheInsets) {
    // A notch on the left (120 px) and a bar along the bottom (150 px) of a phone's screen: the
    // panel (100..1180 x 100..620) gives up its left and bottom strips; its children follow.
    rt->find("Canvas/Panel")->addComponent<eng::SafeArea>();
    EXPECT_EQ(placed(canvas->layout())[1].area, (CanvasRect{{100, 100}, {1180, 620}})) << "no insets, no change";
    // The first inset is the left one and the last the bottom one. The runtime takes ownership;
    // the returned pointer only borrows.
    auto* insets = rt->add(std::make_unique<eng::ScreenInsets>(eng::Insets{120, 0, 0, 150}));
    // Only the overlap is given up, not the whole inset: the left edge moves from 100 to 120, and
    // the bottom from 620 to 720 - 150 = 570.
    EXPECT_EQ(placed(canvas->layout())[1].area, (CanvasRect{{120, 100}, {1180, 570}}));
    const eng::Vec2 badge{1130, 110};
    // Badge stays put because it hangs from the top-right corner, which no inset touched, while
    // the stretched Header loses its left 20 pixels.
    EXPECT_EQ(eng::Canvas::rectOf(*rt->find("Canvas/Panel/Header/Badge")), (CanvasRect{badge, badge + Vec2{40, 40}}));
    EXPECT_EQ(eng::Canvas::rectOf(*rt->find("Canvas/Panel/Header")), (CanvasRect{{120, 100}, {1180, 180}}));
    // A panel that lies wholly in an inset keeps no area and hits nothing there.
    EXPECT_EQ(eng::SafeArea::keepInside({{0, 0}, {100, 50}}, insets->insets()), (CanvasRect{{120, 0}, {120, 50}}));
    // Objects without a SafeArea still reach the screen's edges.
    auto* overlay = rt->find("Canvas/Panel/Overlay")->getComponent<eng::Canvas>();
    EXPECT_EQ(placed(overlay->layout())[1].area, (CanvasRect{{0, 0}, {1280, 720}}));
}

}  // namespace
