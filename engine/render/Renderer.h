#pragma once
// The base of everything drawn in the world. A renderer is visible while it is active, enabled
// and its bounds meet a camera's view; the render system works that out once a frame (the
// visibility step) and calls onBecameVisible / onBecameInvisible on the object's components
// when it changes. Disabling a renderer (the hit blink) hides it and counts as out of view.
// Renderers draw in the order of their sorting layer, then sortingOrder, then creation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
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
    /// A renderer drawn over a local box made of two values of its own (a sprite's size and
    /// pivot, a skeleton's centre and size) names them once, when it is made: the visibility step
    /// then sees its kept bounds still hold without asking bounds() (see keptBoundsHold).
    void boxMadeOf(const Vec2& first, const Vec2& second) {
        boxInputs_[0] = &first;
        boxInputs_[1] = &second;
    }
    /// World bounds of a local rectangle of this object (rotation and scale included).
    Rect worldBoundsOf(Vec2 localCenter, Vec2 localSize) const {
        // The world bounds are a function of the chain's local values alone, which the
        // transform's revision stands for: one comparison, inline, as nearly every renderer's
        // bounds are asked for each tick unchanged (the full call was a third of visibility).
        // The transform is the one kept with the bounds (an object's transform never moves),
        // which spares the call to find it.
        if (boundsCached_ && localCenter == boundsCenter_ && localSize == boundsSize_ &&
            boundsTransform_->revision() == boundsRevision_)
            return boundsCache_;
        return measureBounds(localCenter, localSize);
    }

private:
    friend class RenderSystem;
    // The visibility step asks every renderer for its bounds every frame, and most of them
    // (tiles, pickups, scenery) never move: the bounds are kept until the transform's revision
    // (renewed by any change up its chain), or the rectangle asked for, changes.
    mutable std::uint64_t boundsRevision_ = 0;
    /// Works the bounds out from the chain's rotations (sines and cosines at every level, for
    /// every corner) and keeps them.
    Rect measureBounds(Vec2 localCenter, Vec2 localSize) const;
    mutable Vec2 boundsCenter_, boundsSize_;
    mutable Rect boundsCache_;
    mutable bool boundsCached_ = false;
    mutable const Transform* boundsTransform_ = nullptr;  // set with boundsCached_

    /// True when the kept bounds are what bounds() would answer now: made while the box's two
    /// values had the bits they have now, and the transform has not changed since. Asking the
    /// virtual bounds() of each of a level's hundreds of sprites every tick, nearly all of them
    /// unchanged, was half of the visibility step (about 9,000 instructions a tick of "Play 9").
    /// The values are compared by their bits, so a write from anywhere (a scene field, a clip, code)
    /// is seen without being announced.
    bool keptBoundsHold() const {
        return boundsCached_ && boxInputs_[0] && boundsTransform_->revision() == boundsRevision_ &&
               std::memcmp(boxInputs_[0], &boxKept_[0], sizeof(Vec2)) == 0 &&
               std::memcmp(boxInputs_[1], &boxKept_[1], sizeof(Vec2)) == 0;
    }
    const Vec2* boxInputs_[2] = {nullptr, nullptr};
    mutable Vec2 boxKept_[2];  // their values when the bounds were last measured

    bool visible_ = false;
    long sequence_ = 0;  // creation order, the last tie-break of drawing order
    bool registered_ = false;
    std::size_t slot_ = 0;  // its place in the render system's list while registered
};

}  // namespace eng
