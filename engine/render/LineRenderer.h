#pragma once
// A straight line of `width` world units between two points (a spider's thread). The points are
// in world space unless useWorldSpace is off, when they move with the object.
#include <array>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    static constexpr int kPointCount = 2;

    bool useWorldSpace = true;
    float width = 0.05f;
    Color color{0.9f, 0.9f, 0.9f, 1.0f};

    int positionCount() const { return kPointCount; }
    /// Index 0 or 1; other indices are ignored.
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    /// The point in world space, wherever it is kept.
    Vec3 worldPoint(int index) const;

    Rect bounds() const override;

    static void describe(TypeBuilder<LineRenderer>& t) {
        t.inherit<Renderer>()
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("width", &LineRenderer::width)
            .field("color", &LineRenderer::color)
            .field("start", &LineRenderer::start_)
            .field("end", &LineRenderer::end_);
    }

private:
    Vec3 start_{};
    Vec3 end_{0.0f, -1.0f, 0.0f};
};

}  // namespace eng
