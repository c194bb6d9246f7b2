// The level's background as the main camera carries it: it lags a little behind the camera's
// climbs and falls (its vertical follow share), and it must still fill the whole view, or the
// clear colour shows as a strip along the top or the bottom of the frame.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

class BackgroundCoverTest : public EnemyScene {
public:
    std::string assets() const override { return TR_SOURCE_ASSETS; }
};

TEST_F(BackgroundCoverTest, TheBackgroundFillsTheViewAfterTheCameraClimbsOrFalls) {
    for (float climb : {4.0f, -4.0f}) {
        SCOPED_TRACE(climb);
        // As the main camera's template carries it.
        eng::GameObject* camObj = &cam->gameObject();
        camObj->transform().setPosition({0.0f, 0.0f, -10.0f});
        eng::GameObject* bgObj = rt->instantiate("Background", Vec3{0.0f, 0.0f, 20.0f}, {}, &camObj->transform());
        ASSERT_NE(bgObj, nullptr);
        const eng::Camera* view = cam;
        eng::Renderer* bg = bgObj->getComponent<eng::Renderer>();
        ASSERT_NE(bg, nullptr);
        frames(5);
        for (int i = 0; i < 80; ++i) {  // 4 units in 80 frames, as a rig follows a long climb
            camObj->transform().translate({0.02f, climb / 80.0f, 0.0f});
            frames(1);
            const eng::Rect seen = view->viewRect();
            const eng::Rect drawn = bg->bounds();
            ASSERT_LE(drawn.min.y, seen.min.y) << "frame " << i;
            ASSERT_GE(drawn.max.y, seen.max.y) << "frame " << i;
            ASSERT_LE(drawn.min.x, seen.min.x) << "frame " << i;
            ASSERT_GE(drawn.max.x, seen.max.x) << "frame " << i;
        }
        rt->destroy(bgObj);
        frames(1);
    }
}

}  // namespace
}  // namespace enemy_test
