#pragma once
// An opaque picture whose every row is one colour but in a few runs of columns (a sky: a
// vertical gradient with a sun, a few stars), held as a strip of its rows' colours beside those
// columns, in one surface a fraction of its size: the 1280x720 day sky is 3.6 MB whole and
// 0.6 MB this way. Drawn at its own size on whole pixels, its pieces (copies from that surface
// side by side) land the very pixels the whole picture would; drawn any other way (stretched,
// turned, in a scaled window) it is wanted whole: TextureCache makes it from its file and holds it
// whole from then on.
//
// Built once from the decoded pixels, on whichever thread decodes them.
#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace eng {

class StripPicture {
public:
    /// Columns of the strip: the plain parts of a row are copies of it, 64 pixels at a time
    /// (20 copies across a 1280-pixel sky), so no piece is ever stretched.
    static constexpr int kStripColumns = 64;
    /// Held this way only when the strip and the columns are at most this share of the picture.
    static constexpr float kMaxShare = 0.5f;
    /// Only pictures this large are looked at (smaller ones are cheap to hold whole).
    static constexpr long kMinPixels = 256L * 256;

    /// Columns [srcX, srcX + w) of the held surface go to columns [dstX, dstX + w) of the picture.
    struct Piece {
        int srcX, dstX, w;
    };

    /// From an opaque ARGB8888 picture: its pieces, and in `held` a new surface (the caller's)
    /// with the strip and the columns; empty (and `held` null) when the picture is not like that.
    static StripPicture build(SDL_Surface* picture, SDL_Surface*& held);
    /// Row `y` of a picture, ARGB8888 words valid until the next call (a packed picture's rows
    /// are unpacked one at a time: it is never whole).
    using ReadRow = std::function<const std::uint32_t*(int y)>;
    /// The same from a `w` x `h` opaque picture read a row at a time (each row twice).
    static StripPicture build(int w, int h, const ReadRow& row, SDL_Surface*& held);

    bool empty() const { return pieces_.empty(); }
    /// Left to right, covering the picture's width once.
    const std::vector<Piece>& pieces() const { return pieces_; }
    /// The whole picture's size.
    int width() const { return w_; }
    int height() const { return h_; }

private:
    std::vector<Piece> pieces_;
    int w_ = 0, h_ = 0;
};

}  // namespace eng
