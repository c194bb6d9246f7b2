#pragma once
// Draws the Skeleton on its object: every posed attachment with its skin's picture, in the
// skeleton's draw order, tinted by `color`. The skeleton moves its parts every frame, so the
// bounds used for visibility are a fixed local box (`center`, `size`) that the scene sets to
// enclose the figure in all its poses.
#include "engine/render/Renderer.h"

namespace eng {

class SkeletonRenderer : public Renderer {
public:
    SkeletonRenderer() { boxMadeOf(center, size); }

    /// Local box enclosing the figure; the default suits a character standing on its origin.
    Vec2 center{0.0f, 0.75f};
    Vec2 size{1.5f, 1.5f};
    Color color;

    Rect bounds() const override { return worldBoundsOf(center, size); }

    static void describe(TypeBuilder<SkeletonRenderer>& t) {
        t.inherit<Renderer>()
            .field("center", &SkeletonRenderer::center)
            .field("size", &SkeletonRenderer::size)
            .field("color", &SkeletonRenderer::color);
    }
};

}  // namespace eng
