#pragma once
// A picture from assets/art (the sprite name is its path there without ".png", e.g.
// "tiles/ground_top") stretched over `size` world units around the pivot. `tiling` repeats the
// texture across that size (a scrolling background repeats it and moves material's offset).
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { boxMadeOf(size, pivot); }

    std::string sprite;
    /// World units covered at scale 1.
    Vec2 size{1.0f, 1.0f};
    /// Where the object's origin sits within the picture (0,0 bottom-left, 1,1 top-right).
    Vec2 pivot{0.5f, 0.5f};
    Color color;
    bool flipX = false;
    bool flipY = false;
    /// How many times the texture repeats across the size.
    Vec2 tiling{1.0f, 1.0f};

    /// The picture's centre in local units.
    Vec2 localCenter() const { return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}; }
    Rect bounds() const override { return worldBoundsOf(localCenter(), size); }

    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.inherit<Renderer>()
            .field("sprite", &SpriteRenderer::sprite)
            .field("size", &SpriteRenderer::size)
            .field("pivot", &SpriteRenderer::pivot)
            .field("color", &SpriteRenderer::color)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY)
            .field("tiling", &SpriteRenderer::tiling);
    }
};

}  // namespace eng
