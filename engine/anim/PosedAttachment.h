#pragma once
// One picture of a posed skeleton, as the renderer draws it: the sprite centred at `position`,
// turned by `rotation` degrees, `size` world units stretched by `scale` (a negative x scale is a
// mirrored drawing). `world` is the same placement as one affine map, for renderers that draw
// quads directly: the picture's corners are world.apply({±size.x / 2, ±size.y / 2}).
#include <string_view>

#include "engine/core/Affine2.h"
#include "engine/core/Vec.h"

namespace eng {

struct PosedAttachment {
    /// Points into the skeleton's loaded data; valid until the runtime ends.
    std::string_view sprite;
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Vec2 size{1.0f, 1.0f};
    Color color;
    int drawOrder = 0;  ///< the slot's place, back (0) to front
    Affine2 world;
};

}  // namespace eng
