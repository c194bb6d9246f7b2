#pragma once
// A line (or lines) of text drawn inside the object's rectangle. The renderer draws it with the
// named font from the built assets at `fontSize` canvas pixels, placed by `alignment`. On an
// object outside every canvas it is a world text instead: drawn with the object's renderer, in
// that renderer's bounds, growing and shrinking with the object (a score popup's points).
//
// A text that must read over any background (a HUD count over white clouds and dark caves
// alike) gets an `outline`: a ring of `outlineColor` that many canvas pixels wide around every
// glyph. Without one, a light text gets a soft drop shadow.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"  // isActiveAndEnabled

namespace eng {

/// Where the text sits in its rectangle. In scene files: "top-left", "top", "top-right", "left",
/// "center", "right", "bottom-left", "bottom", "bottom-right".
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The alignment as fractions of the rectangle: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vec2 alignmentFractions(TextAlign a);

template <>
struct FieldCodec<TextAlign> {
    static bool read(const Json& j, TextAlign& out, LoadContext& ctx);
    static Json write(const TextAlign& a);
};

class Text : public Component {
public:
    static constexpr int kDefaultFontSize = 24;

    std::string text;
    int fontSize = kDefaultFontSize;
    Color color{};
    TextAlign alignment = TextAlign::Center;
    std::string font = "DejaVuSans-Bold";  // the font the build ships in assets/fonts
    int outline = 0;                       ///< ring width in canvas pixels; 0 draws none
    Color outlineColor{0.17f, 0.14f, 0.25f, 1.0f};  ///< the art's outline ink by default

    /// What a player sees: the text, and whether it is shown (its object active, it enabled).
    void report(Json& out) const override {
        out["text"] = text;
        out["shown"] = isActiveAndEnabled();
    }

    static void describe(TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .field("font", &Text::font)
            .field("outline", &Text::outline)
            .field("outlineColor", &Text::outlineColor);
    }
};

}  // namespace eng
