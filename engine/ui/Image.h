#pragma once
// A sprite drawn in the object's rectangle, tinted by `color`. `fillAmount` shows only part of
// it, for running-out bars: horizontal fills from the left edge, vertical from the bottom edge,
// radial clockwise from the top. Code may write any value; the drawn part is clamped to 0..1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"  // isActiveAndEnabled

namespace eng {

/// In scene files: "horizontal", "vertical" or "radial".
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct FieldCodec<FillMethod> {
    static bool read(const Json& j, FillMethod& out, LoadContext& ctx);
    static Json write(const FillMethod& m);
};

class Image : public Component {
public:
    std::string sprite;  ///< a sprite of the built art, by name; empty draws a plain rectangle
    Color color{};
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    /// When set, pointers landing on this image reach no button under it (a popup's backdrop).
    bool blocksPointers = false;

    /// The part the renderer draws.
    float drawnFill() const { return clampf(fillAmount, 0.0f, 1.0f); }

    /// What a player sees: the sprite, how much of it is drawn, and whether it is shown.
    void report(Json& out) const override {
        out["sprite"] = sprite;
        out["fill"] = drawnFill();
        out["shown"] = isActiveAndEnabled();
    }

    static void describe(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("fillAmount", &Image::fillAmount)
            .field("fillMethod", &Image::fillMethod)
            .field("preserveAspect", &Image::preserveAspect)
            .field("blocksPointers", &Image::blocksPointers);
    }
};

}  // namespace eng
