#pragma once
// The root of a UI tree: the object carrying a Canvas fills the whole 1280 x 720 reference canvas,
// and its descendants lay out inside it by their UIRects (see UIRect.h). Several canvases may be
// active; a higher sortOrder draws over a lower one, equal orders draw in creation order. A
// Canvas below another canvas's object starts a tree of its own.
//
// Within one tree the drawing order is the hierarchy's: a parent before its children, earlier
// siblings before later ones. Inactive objects, and everything under them, are neither laid out
// nor hit, which is all a popup needs: show it with setActive(true), hide it with setActive(false).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/CanvasRect.h"

namespace eng {

class Button;
class UIRect;

/// One object of a canvas tree as the renderer draws it.
struct LayoutEntry {
    GameObject* object = nullptr;
    const UIRect* rect = nullptr;  ///< null: the object fills its parent's rectangle
    CanvasRect area;               ///< in canvas pixels, or window pixels for layout(windowSize)
    int depth = 0;                 ///< 0 for the canvas's own object
};

class Canvas : public Component {
public:
    int sortOrder = 0;

    /// Every active object of this tree with its rectangle, in drawing order (canvas pixels).
    std::vector<LayoutEntry> layout() const;
    /// The same, in the pixels of a window of `windowSize` that shows the canvas letterboxed.
    std::vector<LayoutEntry> layout(Vec2 windowSize) const;

    /// The topmost active, enabled, interactable button of this tree whose rectangle contains
    /// the point: children count over parents, later siblings over earlier ones. A blocking
    /// image (Image::blocksPointers) over the point hides the buttons under it. Points off the
    /// canvas hit nothing.
    Button* hitTest(Vec2 canvasPos) const;

    /// Active canvases, from the bottom-most to the top-most.
    static std::vector<Canvas*> inDrawOrder(const Runtime& rt);
    /// The hit of the top-most canvas that has something at the point.
    static Button* hitTestAll(const Runtime& rt, Vec2 canvasPos);
    /// An active button by its input name (for input scripts), or null.
    static Button* findButton(const Runtime& rt, const std::string& inputName);
    /// Whether a finger could reach the button: some point of its rectangle hits it, so no
    /// popup, blocking image or other button lies over the whole of it. Input scripts press
    /// buttons by name; this keeps them from pressing one a player could not touch.
    static bool reachable(const Runtime& rt, const Button& button);
    /// The rectangle of an active object of a canvas tree (canvas pixels), if it is on one.
    static std::optional<CanvasRect> rectOf(const GameObject& object);

    /// "panels": every object of this tree that holds others (a popup, a panel, a group), by
    /// path, and whether it is shown; a screen's popups are covered without code of its own.
    void report(Json& out) const override;

    static void describe(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

private:
    struct Pick {
        Button* button = nullptr;
        bool blocked = false;
        bool any() const { return button || blocked; }
    };
    Pick pick(Vec2 canvasPos) const;
};

}  // namespace eng
