#include "engine/ui/SafeArea.h"

#include <algorithm>

namespace eng {

CanvasRect SafeArea::keepInside(const CanvasRect& area, const Insets& insets) {
    const CanvasRect safe{{insets.left, insets.top}, {kCanvasWidth - insets.right, kCanvasHeight - insets.bottom}};
    CanvasRect out{{std::max(area.min.x, safe.min.x), std::max(area.min.y, safe.min.y)},
                   {std::min(area.max.x, safe.max.x), std::min(area.max.y, safe.max.y)}};
    // A rectangle wholly inside an inset keeps no area rather than turning inside out.
    out.max.x = std::max(out.max.x, out.min.x);
    out.max.y = std::max(out.max.y, out.min.y);
    return out;
}

}  // namespace eng
