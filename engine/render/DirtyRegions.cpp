#include "engine/render/DirtyRegions.h"

#include <limits>

#include "engine/render/DrawList.h"

namespace eng {

void DirtyRegions::add(const PixelBox& box) {
    const PixelBox cut = box.cut(screen_);
    if (!cut.empty()) boxes_.push_back(cut);
}

void DirtyRegions::compare(const DrawList& last, const DrawList& now) {
    const auto& a = last.entries();
    const auto& b = now.entries();
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size() && i < b.size() && now.same(i, last, i)) continue;
        if (i < a.size()) add(a[i].bounds);
        if (i < b.size()) add(b[i].bounds);
    }
}

long DirtyRegions::area() const {
    long n = 0;
    for (const PixelBox& b : boxes_) n += b.area();
    return n;
}

bool DirtyRegions::merge() {
    bool merged = false;
    // Near boxes first: any two within the gap become one, until no two are. A box that grew
    // looks again at those after it at once, and the passes repeat until one unites nothing
    // (starting over after every union was cubic: 3% of a running frame, hundreds of boxes).
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size();) {
                if (!boxes_[i].grown(kMergeGap).overlaps(boxes_[j])) {
                    ++j;
                    continue;
                }
                boxes_[i] = boxes_[i].united(boxes_[j]);
                boxes_[j] = boxes_.back();
                boxes_.pop_back();
                again = merged = true;
                j = i + 1;
            }
    }
    // Too many: the pair whose union adds the fewest pixels, until few enough. A union may now
    // overlap a third box; the next round of settle unites those.
    while (boxes_.size() > kMaxBoxes) {
        std::size_t bi = 0, bj = 1;
        long best = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                const long waste = boxes_[i].united(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        boxes_[bi] = boxes_[bi].united(boxes_[bj]);
        boxes_.erase(boxes_.begin() + static_cast<long>(bj));
        merged = true;
    }
    return merged;
}

void DirtyRegions::settle(const DrawList& now) {
    // Each round only grows boxes within the screen, so it ends.
    for (bool changed = true; changed;) {
        changed = merge();
        for (PixelBox& box : boxes_)
            for (const DrawList::Entry& e : now.entries()) {
                if (!e.whole) continue;
                // Past the screen's edge the renderer cuts every frame the same way.
                const PixelBox onScreen = e.bounds.cut(screen_);
                if (onScreen.empty() || !onScreen.overlaps(box) || box.contains(onScreen)) continue;
                box = box.united(onScreen);
                changed = true;
            }
    }
}

}  // namespace eng
