#pragma once
// An orthographic camera looking down -z at the world's x/y plane. Its position comes from its
// transform; it shows 2 x orthographicSize world units of height and as much width as the screen's
// aspect gives. At the reference resolution (1280x720) the default size shows 20 x 11.25 units,
// 64 pixels to a unit. Screen coordinates are pixels with the origin top-left and y down.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Rect.h"

namespace eng {

class Runtime;

class Camera : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    static constexpr float kPixelsPerUnit = 64.0f;
    /// Half of the 11.25 units of height that the reference screen shows.
    static constexpr float kDefaultOrthographicSize = kReferenceHeight / kPixelsPerUnit / 2.0f;

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor{0.55f, 0.82f, 0.95f, 1.0f};
    /// Cameras draw in rising depth; the last one's picture is on top.
    int depth = 0;
    /// Draws after the UI canvases instead of before them: a cover that must hide a scene's
    /// HUD as well as its world (the loading curtain) is a world picture seen by such a camera.
    bool overUi = false;

    /// The screen the camera draws to, in pixels (set by the renderer; the reference by default).
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);
    float aspect() const { return screen_.y > 0.0f ? screen_.x / screen_.y : 1.0f; }

    Vec2 position() const;
    /// The world rectangle the camera shows.
    Rect viewRect() const;
    /// World units to screen pixels (z is ignored) and back (z = 0 on the way back).
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;
    float pixelsPerUnit() const;

    /// The main camera: the first active one tagged "MainCamera", else the first active one;
    /// a camera drawn over the UI is never it.
    static Camera* main(const Runtime& runtime);

    void awake() override;
    void onDestroy() override;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("depth", &Camera::depth)
            .field("overUi", &Camera::overUi);
    }

private:
    Vec2 screen_{kReferenceWidth, kReferenceHeight};
};

}  // namespace eng
