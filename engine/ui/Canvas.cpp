/*
 * Lays out the object trees under canvases and finds which button a point touches. walk() visits a
 * parent before its children and hands each object its rectangle; layout() collects them, while
 * pick() keeps the last hit, the one drawn on top. An object with its own enabled canvas is left
 * out of the tree above it. hitTestAll() asks the canvases from the top down, and reachable()
 * probes a button through it. rectOf() applies the same placement to a single object by way of its
 * parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenInsets.h"
#include "engine/ui/UIRect.h"

namespace eng {
namespace {

// A disabled canvas does not split the tree: its objects are laid out and picked as part of the
// canvas above.
bool startsOwnTree(const GameObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->enabled();
}

/// The screen's insets, when the platform has set any.
const Insets* insetsOf(const Runtime& rt) {
    const ScreenInsets* s = rt.get<ScreenInsets>();
    return s ? &s->insets() : nullptr;
}

/// The rectangle of `o` inside its parent's `area`.
CanvasRect placeIn(const GameObject& o, const CanvasRect& area, const Insets* insets) {
    const UIRect* r = o.getComponent<UIRect>();
    // Without a UIRect an object takes its parent's whole area. The safe area is applied after
    // placement, so children are laid out inside the rectangle already moved or shrunk.
    CanvasRect placed = r ? r->place(area) : area;
    if (const SafeArea* s = o.getComponent<SafeArea>(); s && s->enabled() && insets)
        placed = SafeArea::keepInside(placed, *insets);
    return placed;
}

/// Walks an active tree in drawing order, giving each object its rectangle.
template <class F>
void walk(GameObject& o, const CanvasRect& area, int depth, const Insets* insets, F& visit) {
    // `area` is already the rectangle of `o` itself. The root's own state is not tested here, so
    // callers check that the canvas is active and enabled first.
    visit(o, area, depth);
    for (Transform* t : o.transform().children()) {
        GameObject& child = t->gameObject();
        // Skipping a child skips everything below it as well.
        if (!child.activeSelf() || child.destroyed() || startsOwnTree(child)) continue;
        walk(child, placeIn(child, area, insets), depth + 1, insets, visit);
    }
}

}  // namespace

std::vector<LayoutEntry> Canvas::layout() const {
    std::vector<LayoutEntry> out;
    if (!isActiveAndEnabled()) return out;
    auto visit = [&out](GameObject& o, const CanvasRect& area, int depth) {
        // The root always fills the whole canvas, whatever UIRect it may carry, so its entry gets
        // none.
        out.push_back({&o, depth == 0 ? nullptr : o.getComponent<UIRect>(), area, depth});
    };
    walk(gameObject(), CanvasRect::whole(), 0, insetsOf(runtime()), visit);
    return out;
}

std::vector<LayoutEntry> Canvas::layout(Vec2 windowSize) const {
    std::vector<LayoutEntry> out = layout();
    for (LayoutEntry& e : out)
        e.area = {canvasToWindow(e.area.min, windowSize), canvasToWindow(e.area.max, windowSize)};
    return out;
}

Canvas::Pick Canvas::pick(Vec2 p) const {
    Pick best;
    if (!isActiveAndEnabled() || !CanvasRect::whole().contains(p)) return best;
    // Drawing order: whatever contains the point later lies over what came before.
    auto visit = [&best, p](GameObject& o, const CanvasRect& area, int) {
        // This ends the visit to this object, not the walk: a child reaching beyond its parent's
        // rectangle can still be hit.
        if (!area.contains(p)) return;
        // A blocking image wipes out a button found beneath it. The button test follows, so a
        // usable button on the same object as the image wins, while one that is not interactable
        // leaves the image blocking.
        if (const Image* img = o.getComponent<Image>(); img && img->blocksPointers && img->isActiveAndEnabled())
            best = {nullptr, true};
        if (Button* b = o.getComponent<Button>(); b && b->interactable && b->isActiveAndEnabled())
            best = {b, false};
    };
    walk(gameObject(), CanvasRect::whole(), 0, insetsOf(runtime()), visit);
    return best;
}

Button* Canvas::hitTest(Vec2 canvasPos) const { return pick(canvasPos).button; }

std::vector<Canvas*> Canvas::inDrawOrder(const Runtime& rt) {
    std::vector<Canvas*> out;
    for (const auto& o : rt.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (Canvas* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled()) out.push_back(c);
    }
    // Stable, so canvases with equal sortOrder keep the order of the runtime's object list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

Button* Canvas::hitTestAll(const Runtime& rt, Vec2 canvasPos) {
    std::vector<Canvas*> canvases = inDrawOrder(rt);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Pick p = (*it)->pick(canvasPos); p.any()) return p.button;
    return nullptr;
}

Button* Canvas::findButton(const Runtime& rt, const std::string& inputName) {
    for (const auto& o : rt.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        // The first match in object order is taken, whether or not it is interactable.
        if (Button* b = o->getComponent<Button>(); b && b->inputName == inputName && b->isActiveAndEnabled())
            return b;
    }
    return nullptr;
}

bool Canvas::reachable(const Runtime& rt, const Button& button) {
    std::optional<CanvasRect> rect = rectOf(button.gameObject());
    if (!rect) return false;
    // The centre first, then the middles of a grid of cells: a button half under a popup's
    // border is still touched where it shows.
    if (hitTestAll(rt, rect->center()) == &button) return true;
    constexpr int kCells = 5;
    // Half a cell of offset keeps the samples inside the edges: a button 100 wide has cells of 20
    // and is tested at 10, 30, 50, 70 and 90.
    const Vec2 cell = rect->size() * (1.0f / kCells);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const Vec2 at = rect->min + Vec2{cell.x * (static_cast<float>(i) + 0.5f), cell.y * (static_cast<float>(j) + 0.5f)};
            if (hitTestAll(rt, at) == &button) return true;
        }
    return false;
}

std::optional<CanvasRect> Canvas::rectOf(const GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    // The chain from the object up to the nearest canvas, then laid out back down.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        // Tested before the object joins the chain, so the canvas object itself is not placed by
        // its UIRect, just as in walk(). An object that is a canvas gets the whole area.
        if (startsOwnTree(*o)) {
            CanvasRect area = CanvasRect::whole();
            const Insets* insets = insetsOf(object.runtime());
            // The chain was filled from the object upwards; read in reverse, each rectangle
            // becomes the area for the next one down.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) area = placeIn(**it, area, insets);
            return area;
        }
        chain.push_back(o);
    }
    return std::nullopt;
}

}  // namespace eng

namespace eng {

void Canvas::report(Json& out) const {
    Json panels = Json::object();
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
        for (const Transform* c : t.children()) {
            // Only objects with children count as panels. Inactive ones are listed too, as false,
            // and nested canvases are entered, unlike in the layout walk.
            if (c->children().empty()) continue;
            const GameObject& o = c->gameObject();
            panels[o.path()] = o.activeInHierarchy();
            walk(*c);
        }
    };
    walk(transform());
    out["panels"] = std::move(panels);
}

}  // namespace eng
