// The background's texture scrolls with the camera's sideways movement and wraps; the picture
// follows vertical movement at its share; a still camera changes nothing.
#include "engine/render/Renderer.h"
#include "game/enemies/EnemyScene.h"
#include "game/player/BgCrollControl.h"

namespace enemy_test {
namespace {

// Drives the real Background asset as a child of the camera, moving the camera a fixed step each
// frame and then reading the texture offset and the local height. Each case makes its own
// background, so no scroll carries over.
class BgCrollControlTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
};

TEST_F(BgCrollControlTest, ScrollsByTheCamerasMovementTimesTheFrameTime) {
    struct Case {
        const char* name;
        Vec2 step;   // camera movement each frame
        float speedX;
        int frames;
        // Step times speedX times dt, summed per frame: 0.1 * 1 / 60 over 10 frames gives about
        // 0.0167. At 0.75 a frame, the second would reach 1.5 but restarts at 0, not at the 0.5
        // left over, and the third gives 0.75.
        float offsetX;
        float offsetY;  // starts at 0.3
        // Relative to the camera: climbing 0.1 a frame leaves the picture 0.01 lower each time, so
        // -0.09 after 9 frames.
        float localY;
    };
    constexpr float dt = 1.0f / 60.0f;
    const Case cases[] = {
        {"a still camera", {0.0f, 0.0f}, 1.0f, 10, 0.0f, 0.3f, 0.0f},
        {"sideways", {0.1f, 0.0f}, 1.0f, 10, 10 * 0.1f * dt, 0.3f, 0.0f},
        {"back and to the left", {-0.1f, 0.0f}, 1.0f, 10, -10 * 0.1f * dt, 0.3f, 0.0f},
        {"only up: the offset goes 1, 0, 1, 0 ...", {0.0f, 0.1f}, 1.0f, 9, 1.0f, 0.0f, -9 * 0.1f * 0.1f},
        {"... and sits at 0 or 1", {0.0f, 0.1f}, 1.0f, 10, 0.0f, 0.0f, -10 * 0.1f * 0.1f},
        {"past a whole width it starts again", {1.0f, 0.0f}, 0.75f / dt, 2, 0.0f, 0.0f, 0.0f},
        {"and scrolls on from there", {1.0f, 0.0f}, 0.75f / dt, 3, 0.75f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        eng::GameObject* bg = rt->instantiate("Background", Vec3{0.0f, 0.0f, 20.0f}, {}, &cam->transform());
        ASSERT_NE(bg, nullptr);
        auto* scroll = bg->getComponent<game::BgCrollControl>();
        scroll->speedX = c.speedX;
        // A nonzero y shows whether a case leaves it alone or resets it to 0.
        scroll->render->material.mainTextureOffset = {0.0f, 0.3f};
        frames(10);  // started, smoothed frame time settled
        EXPECT_EQ(scroll->render->sortingLayer, "bg");
        // Taken after settling, so only the loop's movement is measured.
        const float y0 = bg->transform().localPosition().y;
        for (int i = 0; i < c.frames; ++i) {
            cam->transform().translate({c.step.x, c.step.y, 0.0f});
            frames(1);
        }
        const Vec2 offset = scroll->render->material.mainTextureOffset;
        EXPECT_NEAR(offset.x, c.offsetX, 1e-4f);
        EXPECT_EQ(offset.y, c.offsetY);
        EXPECT_NEAR(bg->transform().localPosition().y - y0, c.localY, 1e-5f);
        rt->destroy(bg);
        frames(1);
    }
}

}  // namespace
}  // namespace enemy_test
