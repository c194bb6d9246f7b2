#pragma once
// The base of everything drawn in the world. A renderer is visible while it is active, enabled
// and its bounds meet a camera's view; the render system works that out once a frame (the
// visibility step) and calls onBecameVisible / onBecameInvisible on the object's components
// when it changes. Disabling a renderer (the hit blink) hides it and counts as out of view.
// Renderers draw in the order of their sorting layer, then sortingOrder, then creation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Rect.h"

namespace eng {

/// What the renderer draws its texture with; the offset scrolls a repeating texture (in texture
/// repeats: 1 is one whole texture width).
struct Material {
    Vec2 mainTextureOffset;
};

class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Material material;

    /// Visible as of the last visibility step.
    bool isVisible() const { return visible_; }
    /// World-space bounds of what it draws.
    virtual Rect bounds() const = 0;

    void awake() override;
    void onDestroy() override;

    static void describe(TypeBuilder<Renderer>& t) {
        t.field("sortingLayer", &Renderer::sortingLayer).field("sortingOrder", &Renderer::sortingOrder);
    }

protected:
    /// World bounds of a local rectangle of this object (rotation and scale included).
    Rect worldBoundsOf(Vec2 localCenter, Vec2 localSize) const;

private:
    friend class RenderSystem;
    bool visible_ = false;
    long sequence_ = 0;  // creation order, the last tie-break of drawing order
    bool registered_ = false;
};

}  // namespace eng
