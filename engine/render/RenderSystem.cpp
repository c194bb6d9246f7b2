#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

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
    standing_.emplace_back();
}

void RenderSystem::remove(Renderer& r) {
    if (!r.registered_) return;
    r.registered_ = false;
    renderers_[r.slot_] = nullptr;
    standing_[r.slot_] = Standing{};
    ++holes_;
}

void RenderSystem::closeHoles() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (!r) continue;
        r->slot_ = kept;
        standing_[kept] = standing_[i];
        renderers_[kept++] = r;
    }
    renderers_.resize(kept);
    standing_.resize(kept);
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

namespace {

// Answers are kept with this much less room than they have, so that the sums of the views' moves
// (in double, exact for each move of float edges) can never round an answer past its edge.
constexpr double kSlackMargin = 1e-6;

/// How far every edge of every view may move before bounds `b` can change their answer `seen`:
/// for bounds seen, the most that a view meeting them overlaps them by (on its thinnest side);
/// for bounds not seen, the least that a view misses them by. Bounds that are not numbers, or
/// that touch a view's edge, have no room.
double answerRoom(const Rect& b, const std::vector<Rect>& views, bool seen) {
    double room = seen ? 0.0 : std::numeric_limits<double>::infinity();
    for (const Rect& v : views) {
        const double d[4] = {double(v.max.x) - b.min.x, double(b.max.x) - v.min.x,
                             double(v.max.y) - b.min.y, double(b.max.y) - v.min.y};
        if (seen) {
            if (!b.overlaps(v)) continue;
            room = std::max(room, std::min({d[0], d[1], d[2], d[3]}));
        } else {
            // Not met: at least one side is missed, by the negative of its distance.
            const double miss = -std::min({d[0], d[1], d[2], d[3]});
            room = miss > 0.0 ? std::min(room, miss) : 0.0;
        }
    }
    return room >= 0.0 ? room : 0.0;  // NaN too
}

/// The farthest any edge moved between two lists of views of the same length.
double farthestShift(const std::vector<Rect>& was, const std::vector<Rect>& now) {
    double shift = 0.0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Rect &a = was[i], &b = now[i];
        shift = std::max({shift, std::fabs(double(b.min.x) - a.min.x), std::fabs(double(b.max.x) - a.max.x),
                          std::fabs(double(b.min.y) - a.min.y), std::fabs(double(b.max.y) - a.max.y)});
    }
    return shift;
}

}  // namespace

bool RenderSystem::Standing::stands(std::uint64_t viewsRevision, double viewsTravel,
                                    std::uint64_t activityNow) const {
    return judgedAgainst == viewsRevision && viewsTravel <= holdsUntil && activity == activityNow &&
           transform->revision() == transformRevision &&
           std::memcmp(box[0], &boxKept[0], sizeof(Vec2)) == 0 &&
           std::memcmp(box[1], &boxKept[1], sizeof(Vec2)) == 0;
}

void RenderSystem::visibility(Runtime& runtime) {
    // The views and the copy below are kept from frame to frame instead of being allocated
    // every tick (about 1,000 instructions a tick in "Play 9"). The views' order does not
    // matter here, so the cameras are not sorted by depth as drawing needs them.
    newViews_.clear();
    for (Camera* cam : cameras_) {
        if (!cam->isActiveAndEnabled()) continue;
        cam->setScreenSize({screenW_, screenH_});
        newViews_.push_back(cam->viewRect());
    }
    // A renderer's answer holds while its bounds stay and the views' edges have moved, in all,
    // less than the room it had: the camera stands still or moves a little most ticks, so most
    // renderers are passed by. A camera more or less, or a view without finite edges, starts
    // every answer again.
    const double shift =
        newViews_.size() == views_.size() ? farthestShift(views_, newViews_) : std::nan("");
    if (std::isfinite(shift)) {
        viewsTravel_ += shift;
    } else {
        ++viewsRevision_;
        viewsTravel_ = 0.0;
    }
    views_.swap(newViews_);
    const std::vector<Rect>& views = views_;
    closeHoles();
    const std::uint64_t activity = runtime.activityRevision();
    // By index over the renderers there are now: a visibility handler may create renderers
    // (added after these, seen next tick) or destroy some (left as holes until the next pass;
    // nothing is freed before the end of the frame, so every kept pointer is alive).
    const std::size_t count = renderers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (standing_[i].stands(viewsRevision_, viewsTravel_, activity)) continue;
        Renderer* r = renderers_[i];
        if (!r) continue;
        Standing& s = standing_[i];
        bool now = false;
        s.judgedAgainst = 0;
        if (r->isActiveAndEnabled()) {
            const bool kept = r->keptBoundsHold();
            const Rect b = kept ? r->boundsCache_ : r->bounds();
            for (const Rect& v : views)
                if (b.overlaps(v)) {
                    now = true;
                    break;
                }
            // Only bounds kept as they are now may be trusted next time (a line keeps none).
            if (kept || r->keptBoundsHold()) {
                s.judgedAgainst = viewsRevision_;
                s.holdsUntil = viewsTravel_ + answerRoom(b, views, now) - kSlackMargin;
                s.activity = activity;
                s.transform = r->boundsTransform_;
                s.transformRevision = r->boundsRevision_;
                s.box[0] = r->boxInputs_[0];
                s.box[1] = r->boxInputs_[1];
                s.boxKept[0] = r->boxKept_[0];
                s.boxKept[1] = r->boxKept_[1];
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
