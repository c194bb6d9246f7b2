#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderSystem::RenderSystem(const Runtime& runtime) {
    std::string path = runtime.assetPath("layers.json");
    std::ifstream in(path);
    if (!in) return;
    Json j = Json::parse(in, nullptr, false);
    std::string error;
    if (j.is_discarded()) logLine(path + ": not valid JSON");
    else if (!sortingLayers_.load(j, error)) logLine(path + ": " + error);
}

void RenderSystem::setScreenSize(float width, float height) {
    if (width > 0 && height > 0) {
        screenW_ = width;
        screenH_ = height;
    }
}

void RenderSystem::add(Renderer& r) {
    if (r.registered_) return;
    r.registered_ = true;
    r.sequence_ = nextSequence_++;
    r.slot_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderSystem::remove(Renderer& r) {
    if (!r.registered_) return;
    r.registered_ = false;
    renderers_[r.slot_] = nullptr;
    ++holes_;
}

void RenderSystem::closeHoles() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Renderer* r : renderers_) {
        if (!r) continue;
        r->slot_ = kept;
        renderers_[kept++] = r;
    }
    renderers_.resize(kept);
    holes_ = 0;
}

void RenderSystem::addCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderSystem::removeCamera(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}

std::vector<Camera*> RenderSystem::cameras(Runtime&) const {
    std::vector<Camera*> out;
    for (Camera* cam : cameras_)
        if (cam->isActiveAndEnabled()) out.push_back(cam);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderSystem::visibility(Runtime&) {
    // The views and the copy below are kept from frame to frame instead of being allocated
    // every tick (about 1,000 instructions a tick in "Play 9"). The views' order does not
    // matter here, so the cameras are not sorted by depth as drawing needs them.
    std::vector<Rect>& views = views_;
    views.clear();
    for (Camera* cam : cameras_) {
        if (!cam->isActiveAndEnabled()) continue;
        cam->setScreenSize({screenW_, screenH_});
        views.push_back(cam->viewRect());
    }
    closeHoles();
    // Work on a copy: a visibility handler may destroy or create objects with renderers.
    std::vector<Renderer*>& list = visiting_;
    list.assign(renderers_.begin(), renderers_.end());
    for (Renderer* r : list) {
        // Nothing is freed before the end of the frame, so every pointer of the copy is alive.
        if (!r->registered_) continue;
        bool now = false;
        if (r->isActiveAndEnabled()) {
            Rect b = r->bounds();
            for (const Rect& v : views)
                if (b.overlaps(v)) {
                    now = true;
                    break;
                }
        }
        if (now == r->visible_) continue;
        r->visible_ = now;
        GameObject& o = r->gameObject();
        std::vector<Component*> comps;
        for (const auto& c : o.components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->isActiveAndEnabled()) continue;
            if (now) c->onBecameVisible();
            else c->onBecameInvisible();
        }
    }
}

std::vector<Renderer*> RenderSystem::drawOrder() const {
    std::vector<Renderer*> out;
    for (Renderer* r : renderers_)
        if (r && r->isActiveAndEnabled()) out.push_back(r);
    std::sort(out.begin(), out.end(), [this](const Renderer* a, const Renderer* b) {
        int la = sortingLayers_.order(a->sortingLayer), lb = sortingLayers_.order(b->sortingLayer);
        if (la != lb) return la < lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

void RenderSystem::render(Runtime& runtime) {
    if (!painter_) return;
    std::vector<Camera*> cams = cameras(runtime);
    for (Camera* cam : cams) cam->setScreenSize({screenW_, screenH_});
    painter_->paint(runtime, cams, drawOrder());
}

}  // namespace eng
