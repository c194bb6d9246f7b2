#pragma once
// Where a UI object sits inside its parent's rectangle, in canvas reference pixels with y down
// (origin at the parent's top-left corner):
//
//   anchorMin, anchorMax   corners of the anchor box, as fractions of the parent rectangle:
//                          (0, 0) is the parent's top-left, (1, 1) its bottom-right. Equal
//                          anchors pin the object to one point; apart, they stretch it.
//   pivot                  the point of the object's own rectangle that anchoredPosition places,
//                          as fractions of it ((0, 0) top-left, (0.5, 0.5) centre).
//   anchoredPosition       the pivot's offset from the anchor box's point at the same fractions.
//   sizeDelta              the object's size minus the anchor box's size: with pinned anchors it
//                          is the size itself; with stretched ones it grows (+) or shrinks (-).
//
// An object without a UIRect fills its parent's rectangle. The Transform of a UI object is not
// used for layout.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/CanvasRect.h"

namespace eng {

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    /// This object's rectangle when its parent's rectangle is `parent`.
    CanvasRect place(const CanvasRect& parent) const;

    static void describe(TypeBuilder<UIRect>& t) {
        t.field("anchorMin", &UIRect::anchorMin)
            .field("anchorMax", &UIRect::anchorMax)
            .field("pivot", &UIRect::pivot)
            .field("anchoredPosition", &UIRect::anchoredPosition)
            .field("sizeDelta", &UIRect::sizeDelta);
    }
};

}  // namespace eng
