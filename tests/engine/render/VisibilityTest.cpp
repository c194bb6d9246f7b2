// Renderers become visible and invisible as they cross the camera's view, and the object's
// components hear of each change once.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderKinds.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestRuntime.h"

namespace {

// Records each visibility callback as a word in a list, in the order the callbacks arrive, so a
// test can compare the whole history. The tests move, disable or destroy cameras and renderers,
// run frames, then compare that history with isVisible(). Comparing the full list also catches a
// repeated event, which a check of the last state would miss. The camera tests at the end call the
// camera directly, without running frames.
class Watcher : public eng::Component {
public:
    std::vector<std::string> events;
    void onBecameVisible() override { events.push_back("visible"); }
    void onBecameInvisible() override { events.push_back("invisible"); }
    static void describe(eng::TypeBuilder<Watcher>&) {}
};

// The runtime pointer is the only owning member here. The others are borrowed from objects made
// through the runtime, so a test that destroys one of those objects must not use its pointer after
// the next frames.
struct VisibilityTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime("");
        rt->add(std::make_unique<eng::RenderSystem>());
        eng::registerRenderKinds(rt->registry());
        rt->registry().add<Watcher>("Watcher");
        camera = rt->createObject("Camera")->addComponent<eng::Camera>();
        object = rt->createObject("Walker");
        sprite = object->addComponent<eng::SpriteRenderer>();
        watcher = object->addComponent<Watcher>();
    }
    void moveTo(float x, float y) { object->transform().setPosition({x, y, 0}); }
    std::unique_ptr<eng::Runtime> rt;
    eng::Camera* camera = nullptr;
    eng::GameObject* object = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(VisibilityTest, LeavingAndReenteringTheViewGivesOneEventEach) {
    // A renderer counts as unseen before its first frame, so starting inside the view already
    // gives one "visible" event.
    test::runFrames(*rt, 1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(watcher->events, (std::vector<std::string>{"visible"}));

    // The view is 20 x 11.25 units: x in [-10, 10]. A 1-unit sprite at x = 10.4 still overlaps.
    moveTo(10.4f, 0);
    test::runFrames(*rt, 1);
    EXPECT_TRUE(sprite->isVisible());
    // The half width is 0.5, so the left edge goes from 9.9, inside the view's edge at 10, to
    // 10.1, just outside it. Three frames follow to show that staying outside adds no further
    // event.
    moveTo(10.6f, 0);
    test::runFrames(*rt, 3);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(watcher->events, (std::vector<std::string>{"visible", "invisible"}));

    moveTo(0, -5.9f);  // view bottom at -5.625, sprite top at -5.4
    test::runFrames(*rt, 2);
    EXPECT_EQ(watcher->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, TheCameraMovingCountsAsMuchAsTheObject) {
    test::runFrames(*rt, 1);
    // The view now spans x from 20 to 40 while the sprite stays at the origin, so the change has
    // to be found without the object being touched.
    camera->transform().setPosition({30, 0, 0});
    test::runFrames(*rt, 1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(watcher->events.back(), "invisible");
}

TEST_F(VisibilityTest, ADisabledRendererIsOutOfViewAndComesBackWhenEnabled) {
    test::runFrames(*rt, 1);
    // Only the renderer is switched off. The object and its watcher stay active, which is why the
    // watcher still hears the "invisible" event.
    sprite->setEnabled(false);
    test::runFrames(*rt, 1);
    EXPECT_FALSE(sprite->isVisible());
    sprite->setEnabled(true);
    test::runFrames(*rt, 1);
    EXPECT_EQ(watcher->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, WhenTheOnlyCameraGoesEverythingIsOutOfView) {
    test::runFrames(*rt, 1);
    rt->destroy(&camera->gameObject());
    test::runFrames(*rt, 2);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(watcher->events, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, AHandlerMayDestroyItsObjectWhenItLeavesTheView) {
    // The enemies' way of going once dead and off screen.
    struct Remover : eng::Component {
        // The object is destroyed from inside its own callback, so whatever calls the handler must
        // cope with the renderer going away at that point.
        void onBecameInvisible() override { runtime().destroy(&gameObject()); }
        static void describe(eng::TypeBuilder<Remover>&) {}
    };
    test::runFrames(*rt, 1);
    // Added after the first frame, so the object is already in view and the next change it hears
    // is the leaving one.
    object->addComponent<Remover>();
    moveTo(50, 0);
    test::runFrames(*rt, 2);
    EXPECT_EQ(rt->find("Walker"), nullptr);
    // The camera is still alive and is not counted. Zero means the render system has let go of the
    // destroyed sprite.
    EXPECT_EQ(rt->get<eng::RenderSystem>()->rendererCount(), 0u);
}

TEST_F(VisibilityTest, BoundsFollowEveryChangeUpTheTransformChain) {
    // The bounds are kept between frames while nothing changes; each of these must renew them.
    eng::GameObject* root = rt->createObject("Root");
    eng::GameObject* mid = rt->createObject("Mid", &root->transform());
    eng::GameObject* other = rt->createObject("Other");
    other->transform().setPosition({40, 0, 0});
    // With false the local values are kept rather than the world ones. The later move to another
    // parent relies on this: local x = 2 under a parent at x = 40 gives a centre of 42.
    object->transform().setParent(&mid->transform(), false);
    object->transform().setLocalPosition({2, 0, 0});
    // Each change acts on the state left by the cases before it, so the order of the table matters
    // and a case cannot be removed or moved alone.
    struct Case {
        const char* name;
        std::function<void()> change;
        eng::Rect expected;
    };
    // Worked through: the half turn takes the centre from x = 2 to -2, and doubling the root makes
    // it (-4, 3) with half size 1. Placed at (50, 1) under a parent at (40, 0), the sprite has
    // local position (10, 1). The quarter turn makes that (-1, 10), so the centre is (39, 10) and
    // the 2 x 1 box becomes 1 wide and 2 tall.
    const Case cases[] = {
        {"as built", [] {}, {{1.5f, -0.5f}, {2.5f, 0.5f}}},
        {"the root moves", [&] { root->transform().setLocalPosition({0, 3, 0}); }, {{1.5f, 2.5f}, {2.5f, 3.5f}}},
        {"the middle turns half about y", [&] { mid->transform().setLocalEulerAngles({0, 180, 0}); },
         {{-2.5f, 2.5f}, {-1.5f, 3.5f}}},
        {"the root grows", [&] { root->transform().setLocalScale({2, 2, 1}); }, {{-5.0f, 2.0f}, {-3.0f, 4.0f}}},
        {"the sprite grows", [&] { sprite->size = {2, 1}; }, {{-6.0f, 2.0f}, {-2.0f, 4.0f}}},
        {"it moves to another parent", [&] { object->transform().setParent(&other->transform(), false); },
         {{41.0f, -0.5f}, {43.0f, 0.5f}}},
        {"it is placed by world position", [&] { object->transform().setPosition({50, 1, 0}); },
         {{49.0f, 0.5f}, {51.0f, 1.5f}}},
        {"its parent is turned a quarter by world angles", [&] { other->transform().setEulerAngles({0, 0, 90}); },
         {{38.5f, 9.0f}, {39.5f, 11.0f}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        test::runFrames(*rt, 1);
        const eng::Rect b = sprite->bounds();
        // The turns go through rounded trigonometry, so the edges are compared with a small
        // tolerance.
        EXPECT_NEAR(b.min.x, k.expected.min.x, 1e-4f);
        EXPECT_NEAR(b.min.y, k.expected.min.y, 1e-4f);
        EXPECT_NEAR(b.max.x, k.expected.max.x, 1e-4f);
        EXPECT_NEAR(b.max.y, k.expected.max.y, 1e-4f);
    }
    EXPECT_FALSE(sprite->isVisible());  // x = 41 is far outside the view
}

TEST(VisibilityAnswers, AreAlwaysWhatTheViewsShowWhileEverythingMovesALittleOrALot) {
    // Answers are kept while neither the bounds nor the views have moved past an answer's room;
    // here every renderer's answer, after every frame, is checked against its bounds and the
    // active cameras' views asked afresh. Moves come in quarters of a unit most of the time, so
    // edges meet the views' edges exactly (touching counts as seen), and sometimes as any float.
    auto rt = test::makeRuntime("");
    rt->add(std::make_unique<eng::RenderSystem>());
    eng::registerRenderKinds(rt->registry());
    rt->registry().add<Watcher>("Watcher");
    eng::Camera* main = rt->createObject("Camera")->addComponent<eng::Camera>();
    eng::GameObject* secondObject = rt->createObject("Second");
    eng::Camera* second = secondObject->addComponent<eng::Camera>();
    // Half the view's height, so this view is 4 units high against the main camera's 11.25. It
    // starts inactive, and toggling it later changes the number of views.
    second->orthographicSize = 2.0f;
    secondObject->setActive(false);
    // Parent of every fourth renderer. Moving it shifts ten of them at once without a write to
    // their own transforms.
    eng::GameObject* carrier = rt->createObject("Carrier");

    // What the last frame left behind: the expected answer and the number of events so far. The
    // starting values match a renderer that has not been seen yet.
    struct Seen {
        eng::Renderer* renderer;
        Watcher* watcher;
        bool was = false;
        std::size_t heard = 0;
    };
    std::vector<Seen> seen;
    std::vector<eng::SpriteRenderer*> sprites;
    std::mt19937 rng(17);
    // Gives 0 to n - 1, so n must be above zero. The fixed seed makes these draws repeat on every
    // run.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Gives a multiple of 0.25 from -range to range, ends included. For range 1 it is pick(9) - 4,
    // so -4 to 4, times 0.25. Such values are exact in a float, which is what lets edges meet
    // exactly.
    auto quarter = [&](int range) { return static_cast<float>(pick(2 * range * 4 + 1) - range * 4) * 0.25f; };
    for (int i = 0; i < 40; ++i) {
        eng::GameObject* o = rt->createObject("R" + std::to_string(i), i % 4 == 0 ? &carrier->transform() : nullptr);
        o->transform().setLocalPosition({quarter(14), quarter(9), 0});
        eng::Renderer* r = nullptr;
        if (i % 10 == 9) {
            auto* skeleton = o->addComponent<eng::SkeletonRenderer>();
            skeleton->size = {0.5f + 0.25f * static_cast<float>(pick(8)), 1.0f};
            r = skeleton;
        } else if (i == 5) {
            auto* line = o->addComponent<eng::LineRenderer>();
            line->setPosition(0, {quarter(12), quarter(8), 0});
            line->setPosition(1, {quarter(12), quarter(8), 0});
            r = line;
        } else {
            auto* sprite = o->addComponent<eng::SpriteRenderer>();
            sprite->size = {0.25f * static_cast<float>(1 + pick(12)), 0.25f * static_cast<float>(1 + pick(12))};
            sprite->pivot = {0.25f * static_cast<float>(pick(5)), 0.5f};
            // Comparisons with NaN come out false. The expected answer is taken from the same
            // bounds and overlap test, so what is asked for is agreement, not a fixed result. A
            // later size change may give this sprite a real width.
            if (i == 7) sprite->size = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
            sprites.push_back(sprite);
            r = sprite;
        }
        seen.push_back({r, o->addComponent<Watcher>()});
    }

    const eng::ComponentType* spriteType = rt->registry().of<eng::SpriteRenderer>();
    eng::LoadContext ctx;
    ctx.runtime = rt.get();
    for (int frame = 0; frame < 1500; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The camera: still, a small step, a float step or a jump.
        eng::Vec3 at = main->transform().position();
        // Two draws in eight leave the camera still, three take a small step and two a float step.
        // The last jumps only once in twenty, and a jump also puts x and y back on the quarter
        // grid after float steps.
        switch (pick(8)) {
        case 0: case 1: break;
        case 2: case 3: case 4: at.x += quarter(1) * 0.5f; at.y += quarter(1) * 0.25f; break;
        case 5: at.x += std::uniform_real_distribution<float>(-0.3f, 0.3f)(rng); break;
        case 6: at.y += std::uniform_real_distribution<float>(-0.3f, 0.3f)(rng); break;
        default: if (pick(20) == 0) at = {quarter(10), quarter(6), at.z}; break;
        }
        main->transform().setPosition(at);
        if (pick(60) == 0) secondObject->setActive(!secondObject->activeSelf());
        if (pick(30) == 0) secondObject->transform().setPosition({quarter(12), quarter(8), 0});
        if (pick(90) == 0) main->orthographicSize = 5.625f + quarter(1);
        // The infinite size stays until a later frame draws a new finite one in the line above.
        if (pick(300) == 0) main->orthographicSize = std::numeric_limits<float>::infinity();
        // The renderers: moved, their box written by code or by a field, hidden or shown.
        if (pick(3) == 0) carrier->transform().setPosition({quarter(2), quarter(1), 0});
        if (pick(40) == 0) carrier->transform().setEulerAngles({0, pick(2) ? 180.0f : 0.0f, quarter(90)});
        eng::SpriteRenderer* s = sprites[static_cast<std::size_t>(pick(static_cast<int>(sprites.size())))];
        switch (pick(10)) {
        case 0: s->transform().setLocalPosition({quarter(14), quarter(9), 0}); break;
        case 1: s->size = {0.25f * static_cast<float>(1 + pick(12)), s->size.y}; break;
        // Writes the pivot through the registered field, as loaded data would, so a change that
        // bypasses C++ member access must renew the box too. Errors gather in ctx and are checked
        // after the last frame.
        case 2: spriteType->set(*s, "pivot", eng::Json::array({0.25 * pick(5), 0.25 * pick(5)}), ctx); break;
        case 3: s->setEnabled(!s->enabled()); break;
        case 4: s->gameObject().setActive(!s->gameObject().activeSelf()); break;
        default: break;
        }
        test::runFrames(*rt, 1);

        std::vector<eng::Rect> views;
        // Read after the frame, so the views are the ones the answers should match.
        for (eng::Camera* c : {main, second})
            if (c->isActiveAndEnabled()) views.push_back(c->viewRect());
        for (Seen& k : seen) {
            bool expected = false;
            if (k.renderer->isActiveAndEnabled())
                for (const eng::Rect& v : views) expected = expected || k.renderer->bounds().overlaps(v);
            ASSERT_EQ(k.renderer->isVisible(), expected) << k.renderer->gameObject().name;
            // One event for each change, none in between (an inactive object hears none).
            const bool heard = expected != k.was && k.renderer->gameObject().activeInHierarchy();
            // A disabled renderer on an active object still reports its change, while an inactive
            // object adds nothing to the list.
            ASSERT_EQ(k.watcher->events.size(), k.heard + (heard ? 1 : 0)) << k.renderer->gameObject().name;
            if (heard) {
                ASSERT_EQ(k.watcher->events.back(), expected ? "visible" : "invisible");
            }
            // Updated even when the change went unheard. An object switched off in view is then
            // remembered as unseen, and coming back into view counts as a new change.
            k.was = expected;
            k.heard = k.watcher->events.size();
        }
    }
    ASSERT_TRUE(ctx.errors.empty());
}

TEST(CameraTest, WorldAndScreenRoundTripAtTheReferenceScale) {
    auto rt = test::makeRuntime("");
    auto* cam = rt->createObject("Camera")->addComponent<eng::Camera>();
    cam->transform().setPosition({3, 2, -10});
    // 720 pixels over a view 2 x 5.625 = 11.25 units high gives 64.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 64.0f);
    eng::Vec2 centre = cam->worldToScreen({3, 2, 0});
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);
    // Screen y runs downwards, so one unit up takes 64 away from 360, and one unit right adds 64
    // to 640.
    eng::Vec2 p = cam->worldToScreen({4, 3, 5});  // one unit right and up; z does not matter
    EXPECT_FLOAT_EQ(p.x, 704.0f);
    EXPECT_FLOAT_EQ(p.y, 296.0f);
    // The bottom left corner of the screen: 640 / 64 = 10 units left of the camera and 360 / 64 =
    // 5.625 below it.
    eng::Vec3 back = cam->screenToWorld({0, 720});
    EXPECT_FLOAT_EQ(back.x, 3.0f - 10.0f);
    EXPECT_FLOAT_EQ(back.y, 2.0f - 5.625f);
    cam->setScreenSize({1920, 1080});  // same view on a larger screen, more pixels per unit
    EXPECT_FLOAT_EQ(cam->viewRect().size().x, 20.0f);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 96.0f);
}

TEST(CameraTest, MainPrefersTheTaggedCamera) {
    auto rt = test::makeRuntime("");
    rt->createObject("Other")->addComponent<eng::Camera>();
    auto* tagged = rt->createObject("Main");
    tagged->tag = "MainCamera";
    auto* mainCam = tagged->addComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(*rt), mainCam);
    // The tag only decides between usable cameras. Once the tagged one is inactive, the untagged
    // one is the answer rather than null.
    tagged->setActive(false);
    EXPECT_NE(eng::Camera::main(*rt), nullptr);
    EXPECT_NE(eng::Camera::main(*rt), mainCam);
}

TEST(CameraTest, MainIsTheSameWhetherOneOrSeveralCamerasCouldBeIt) {
    // With a render system the awake cameras are looked at first; each step below leaves one,
    // two or no camera that could be the main one.
    auto rt = test::makeRuntime("");
    rt->add(std::make_unique<eng::RenderSystem>());
    // This camera stays active throughout, yet the step that expects null shows that a camera
    // marked overUi is not taken as the main one.
    rt->createObject("Cover")->addComponent<eng::Camera>()->overUi = true;
    auto* other = rt->createObject("Other")->addComponent<eng::Camera>();
    eng::GameObject* tagged = rt->createObject("Main");
    tagged->tag = "MainCamera";
    auto* mainCam = tagged->addComponent<eng::Camera>();
    // The steps build on each other. The destroyed step expects null because the other camera is
    // still off from the step before.
    const struct {
        const char* step;
        std::function<void()> change;
        eng::Camera* expected;
    } steps[] = {
        {"both can be it: the tagged one", [] {}, mainCam},
        {"the tagged one inactive", [&] { tagged->setActive(false); }, other},
        {"the tagged one back, the other off", [&] { tagged->setActive(true); other->setEnabled(false); }, mainCam},
        {"the tagged one destroyed, not yet gone", [&] { rt->destroy(tagged); }, nullptr},
        {"the other on again", [&] { other->setEnabled(true); }, other},
    };
    for (const auto& k : steps) {
        SCOPED_TRACE(k.step);
        // No frame runs between the change and the question, so the answer must follow at once,
        // even for an object that is destroyed but not yet removed.
        k.change();
        EXPECT_EQ(eng::Camera::main(*rt), k.expected);
    }
}

}  // namespace
