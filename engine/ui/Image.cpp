/*
 * Converts a fill method to and from its scene-file name through one table; a failed read reports
 * an error and leaves `out` untouched.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/core/JsonLimits.h"

namespace eng {
namespace {

// Must keep FillMethod's order, since an index is cast straight to the enum: "radial" at 2 becomes
// Radial.
constexpr std::array<const char*, 3> kFillNames = {"horizontal", "vertical", "radial"};

}  // namespace

bool FieldCodec<FillMethod>::read(const Json& j, FillMethod& out, LoadContext& ctx) {
    if (j.is_string()) {
        for (size_t i = 0; i < kFillNames.size(); ++i) {
            if (j.get<std::string>() == kFillNames[i]) {
                out = static_cast<FillMethod>(i);
                return true;
            }
        }
    }
    ctx.error("expected a fill method (\"horizontal\", \"vertical\" or \"radial\"), got " + eng::jsonExcerpt(j));
    return false;
}

Json FieldCodec<FillMethod>::write(const FillMethod& m) { return kFillNames[static_cast<size_t>(m)]; }

}  // namespace eng
