#pragma once
// Keeps an object of a canvas inside the screen's safe area (see ScreenInsets.h): its rectangle,
// as its UIRect places it, is cut back from each canvas edge by that edge's inset. Put it on the
// panel that holds a screen's corner pieces (counts, corner buttons) so none of them lands under
// a notch; children lay out inside the cut rectangle as usual. Without a ScreenInsets module, or
// with zero insets, it changes nothing.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/ScreenInsets.h"

namespace eng {

class SafeArea : public Component {
public:
    /// `area` cut back to the part of the canvas the insets leave.
    static CanvasRect keepInside(const CanvasRect& area, const Insets& insets);

    static void describe(TypeBuilder<SafeArea>&) {}
};

}  // namespace eng
