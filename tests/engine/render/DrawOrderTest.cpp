// Drawing order: sorting layer by its place in the list, then order, then creation; bounds
// follow rotation, mirroring and scale.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestRuntime.h"

namespace {

// Checks the sequence in which renderers are drawn and the world rectangles they report, without
// painting anything. The first test adds a render system to a fresh runtime and compares its draw
// list with a hand-written one. The second loads layer lists straight from JSON, and the last
// moves one sprite through several transforms, then measures a line.
TEST(DrawOrderTest, LayerThenOrderThenCreation) {
    auto rt = test::makeRuntime("");
    auto* rs = rt->add(std::make_unique<eng::RenderSystem>());
    auto make = [&](const char* name, const char* layer, int order) {
        auto* s = rt->createObject(name)->addComponent<eng::SpriteRenderer>();
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return s;
    };
    auto* front = make("front", "fg", -5);
    auto* late = make("late", "Default", 1);
    auto* sky = make("sky", "bg", 100);
    auto* early = make("early", "Default", 1);
    auto* low = make("low", "Default", -1);
    auto* unknown = make("unknown", "no-such-layer", 0);  // drawn as Default
    // Layer outranks order, so sky at 100 comes first and front at -5 last. late and early tie on
    // Default and 1, and late was created first.
    std::vector<eng::Renderer*> expected{sky, low, unknown, late, early, front};
    EXPECT_EQ(rs->drawOrder(), expected);

    early->gameObject().setActive(false);
    // Index 4 is early, whose object was just deactivated.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(rs->drawOrder(), expected);
}

TEST(DrawOrderTest, SortingLayersComeFromTheLayersFile) {
    eng::SortingLayers layers;
    std::string error;
    ASSERT_TRUE(layers.load(eng::Json::parse(R"({"sortingLayers": ["far", "bg", "Default", "ui"]})"), error));
    EXPECT_LT(layers.order("far"), layers.order("bg"));
    EXPECT_EQ(layers.order("nothing"), layers.order("Default"));
    // This list lacks Default, the layer that unknown names fall back to.
    EXPECT_FALSE(layers.load(eng::Json::parse(R"({"sortingLayers": ["bg", "ui"]})"), error));
    EXPECT_FALSE(layers.load(eng::Json::parse(R"({"sortingLayers": [3]})"), error));
    EXPECT_TRUE(layers.known("far")) << "a bad list leaves the last good one";
}

TEST(DrawOrderTest, BoundsFollowTheTransform) {
    auto rt = test::makeRuntime("");
    auto* o = rt->createObject("o");
    auto* s = o->addComponent<eng::SpriteRenderer>();
    s->size = {2, 1};
    // Pivot {0, 0} puts the position at the lower left corner, so x runs 1 to 1 + 2.
    s->pivot = {0, 0};
    o->transform().setPosition({1, 1, 0});
    eng::Rect b = s->bounds();
    EXPECT_FLOAT_EQ(b.min.x, 1);
    EXPECT_FLOAT_EQ(b.max.x, 3);
    EXPECT_FLOAT_EQ(b.max.y, 2);
    o->transform().setEulerAngles({0, 180, 0});  // faces -x: the picture extends to the left
    b = s->bounds();
    EXPECT_FLOAT_EQ(b.min.x, -1);
    EXPECT_FLOAT_EQ(b.max.x, 1);
    // Replaces the half turn. Scaled to 4 x 2 and turned a quarter, the picture spans x 1 - 2 to 1
    // and y 1 to 1 + 4.
    o->transform().setEulerAngles({0, 0, 90});
    o->transform().setLocalScale({2, 2, 1});
    b = s->bounds();
    EXPECT_NEAR(b.min.x, -1, 1e-5);
    EXPECT_NEAR(b.max.y, 5, 1e-5);

    auto* line = rt->createObject("thread")->addComponent<eng::LineRenderer>();
    line->width = 0.2f;
    line->setPosition(0, {0, 0, 0});
    line->setPosition(1, {0, -4, 0});
    b = line->bounds();
    // Half the width, 0.1, is added beyond the end points.
    EXPECT_FLOAT_EQ(b.min.y, -4.1f);
    EXPECT_FLOAT_EQ(b.max.x, 0.1f);
}

}  // namespace
