#pragma once
// The parts of a frame to draw again, found by comparing its draw list with the last frame's
// index by index: where two entries differ, or one list is longer, both entries' bounds are
// dirty. A pixel outside every dirty bound is covered by the same draws in the same order both
// frames, so it is unchanged.
//
// The bounds are merged into a few boxes (each box costs a replay of the list's draws over it),
// then every box grows to hold whole each stretched, turned or mesh draw of the new frame that
// crosses its edge (clipped, those may take other texels than drawn whole), until none crosses.
#include <vector>

#include "engine/render/PixelBox.h"

namespace eng {

class DrawList;

class DirtyRegions {
public:
    /// Boxes at most; past it the two whose union wastes least are drawn as one.
    static constexpr std::size_t kMaxBoxes = 6;
    /// Boxes this close (pixels) are drawn as one: a second pass over the list costs more than
    /// the strip between them.
    static constexpr int kMergeGap = 16;

    explicit DirtyRegions(PixelBox screen) : screen_(screen) {}

    /// Marks a box (cut to the screen) dirty.
    void add(const PixelBox& box);
    /// Marks what differs between the last frame's list and this one's.
    void compare(const DrawList& last, const DrawList& now);
    /// Merges the boxes and grows them over `now`'s whole draws until they settle.
    void settle(const DrawList& now);

    const std::vector<PixelBox>& boxes() const { return boxes_; }
    /// Pixels of all boxes together (after settle they do not overlap).
    long area() const;

private:
    /// Unites overlapping or near boxes, then the cheapest pairs down to kMaxBoxes; true if any.
    bool merge();

    PixelBox screen_;
    std::vector<PixelBox> boxes_;
};

}  // namespace eng
