#pragma once
// Where a large picture is see-through, solid or in between, in bands of rows: the software
// renderer blends every pixel of a blended copy, although most of a background is either clear
// sky (nothing to draw) or solid hills (a plain copy would do). Drawn run by run, with clear
// runs skipped and solid runs copied unblended, a picture lands the very same pixels as one
// blended copy: blending a solid pixel is copying it, and blending a clear one leaves the frame.
//
// Built once from the picture's pixels; only for pictures large enough, and open or solid
// enough, that the saving beats the extra draws (`build` gives an empty set otherwise).
#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace eng {

class AlphaRuns {
public:
    /// Rows in a band, and columns in the cells a band is cut into before equal cells merge.
    static constexpr int kBandRows = 16;
    static constexpr int kCellColumns = 32;
    /// Smaller pictures are blended whole: a few draws more would cost what they save.
    static constexpr long kMinPixels = 256L * 256;
    /// A picture is split when at least this share of it needs no blending.
    static constexpr float kMinUnblended = 0.5f;

    struct Run {
        int x, y, w, h;
        bool solid;  // every pixel opaque (else some are partly see-through: blend them)
    };

    /// From a 32-bit surface with alpha in the top byte (ARGB8888).
    static AlphaRuns build(SDL_Surface* surface);
    /// The rows [y, y + rows) of a picture (`rows` at most kBandRows), ARGB8888 words `pitch` bytes apart; null when they cannot be read.
    using ReadBand = std::function<const std::uint8_t*(int y, int rows, int& pitch)>;
    /// From a `w` x `h` picture read a band of rows at a time (one read back from a texture
    /// needs no whole copy of it); empty when a band cannot be read.
    static AlphaRuns build(int w, int h, const ReadBand& band);

    /// The same, for a picture whose bands come as they are made (a copy stretched a band at a
    /// time): each band of kBandRows rows (the last one less) given in turn, top to bottom.
    class Builder {
    public:
        Builder(int w, int h);
        /// The next band: `rows` rows, ARGB8888 words `pitch` bytes apart.
        void band(const std::uint8_t* pixels, int pitch, int rows);
        /// The runs, once every band was given (empty when the picture is too small, not open
        /// or solid enough, or its bands did not come as said).
        AlphaRuns finish();

    private:
        std::vector<Run> runs_;
        int w_, h_;
        int next_ = 0;  // the first row of the band to come
        long unblended_ = 0;
        bool wrong_ = false;
    };

    bool empty() const { return runs_.empty(); }
    /// The runs to draw, left to right and top to bottom; clear runs are left out.
    const std::vector<Run>& runs() const { return runs_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    std::vector<Run> runs_;
    int w_ = 0, h_ = 0;
};

}  // namespace eng
