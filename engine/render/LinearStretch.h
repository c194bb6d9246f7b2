#pragma once
// A picture stretched with the software renderer's linear filter, a row at a time, without the
// renderer: the same pixels its copy to another size gives, worked out from the two rows of the
// picture each row of the stretch is made of. The level background's stretched copy is made this
// way straight from its packed rows (PackedPicture), so its 1280x720 original is never unpacked
// beside the copy (3.6 MB saved at the moment memory peaks).
//
// The renderer's filter works in fixed point, 7 bits of fraction: each stretched row lies
// between two rows of the picture (the first and last rows of a grown picture are copies of its
// edge rows), each pixel between two columns, and every channel is weighed on its own. SDL does
// the weighing one of two ways, by the CPU it runs on (its vector code keeps the rows' sum
// whole, its plain code drops the fraction between the two steps), and may change it in another
// version: `sdlsWay()` stretches a small odd picture with SDL itself once and says which way
// matches, or that neither does (then nothing may be stretched here: the caller lets SDL do it).
//
// Any thread, an object on one at a time. Sizes from 2 to kMaxSide pixels a side, for the picture and the stretch alike.
#include <cstdint>
#include <vector>

namespace eng {

class LinearStretch {
public:
    /// Sides past this would overflow the fixed point (16 bits of whole pixels, signed).
    static constexpr int kMaxSide = 32767;

    /// How a pixel's channels are weighed between its two rows and two columns.
    enum class Weighing {
        None,     ///< neither way matches SDL here: do not stretch with this class
        Whole,    ///< both steps summed, one shift at the end (SDL's SSE2 and NEON code)
        Stepwise  ///< the rows' sum shifted before the columns are weighed (SDL's plain C code)
    };
    /// The way SDL's own linear stretch weighs on this machine, found once by stretching a
    /// probe with it and with each way (thread-safe; the first call costs a few microseconds).
    static Weighing sdlsWay();
    /// Whether a picture of `srcW` x `srcH` can be stretched to `dstW` x `dstH` here.
    static bool fits(int srcW, int srcH, int dstW, int dstH);

    /// A stretch of a `srcW` x `srcH` picture to `dstW` x `dstH` (both as fits() allows).
    LinearStretch(int srcW, int srcH, int dstW, int dstH, Weighing weighing);

    /// The rows of the picture that row `y` of the stretch is made of (equal on the edges).
    void sourceRows(int y, int& top, int& bottom) const;
    /// Row `y` of the stretch into `out` (dstW pixels), from the picture's rows that
    /// sourceRows() named (srcW pixels each, 32-bit, any channel order).
    void row(int y, const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out);

private:
    /// One axis: where the first pixel of the stretch falls on the picture and how far each
    /// next one steps (16-bit fixed point), and how many pixels at each end lie past the
    /// picture's outer pixel centres (they take the edge pixel).
    struct Axis {
        int start = 0, step = 0, before = 0, after = 0;
        Axis(int from, int to);
    };
    /// row() for the Whole weighing in SSE2's vector lanes.
    void rowInLanes(std::uint16_t below, const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out);

    int srcW_, srcH_, dstW_, dstH_;
    Axis across_, down_;
    Weighing weighing_;
    std::vector<std::uint64_t> weighed_;  // the row's columns weighed between its two rows
};

}  // namespace eng
