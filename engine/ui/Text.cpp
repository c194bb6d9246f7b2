/*
 * Converts a text alignment to its scene-file name and back, and to fractions of a rectangle, all
 * relying on TextAlign running row by row through a 3 x 3 grid.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/core/JsonLimits.h"

namespace eng {
namespace {

// The index is the enum value, so reordering either list alone would change what scenes mean.
constexpr std::array<const char*, 9> kAlignNames = {
    "top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"};

}  // namespace

Vec2 alignmentFractions(TextAlign a) {
    // Right is 5: column 2, row 1, giving (1, 0.5).
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

bool FieldCodec<TextAlign>::read(const Json& j, TextAlign& out, LoadContext& ctx) {
    if (j.is_string()) {
        for (size_t i = 0; i < kAlignNames.size(); ++i) {
            if (j.get<std::string>() == kAlignNames[i]) {
                out = static_cast<TextAlign>(i);
                return true;
            }
        }
    }
    ctx.error("expected a text alignment (\"top-left\" .. \"bottom-right\"), got " + eng::jsonExcerpt(j));
    return false;
}

Json FieldCodec<TextAlign>::write(const TextAlign& a) { return kAlignNames[static_cast<size_t>(a)]; }

}  // namespace eng
