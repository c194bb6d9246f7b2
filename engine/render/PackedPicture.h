#pragma once
// A decoded picture held row by row as runs of one colour and stretches of single pixels, from
// the moment it is read until its texture, or a copy stretched from it, is made: the art is
// drawn in flat colours, so the 1280x720 level background (3.6 MB as pixels) packs into ~0.3 MB,
// and its stretched copy is made from these rows with no unpacked original beside it (the moment
// the program's memory peaked).
//
// Filled a row at a time (on the decoding worker), then only read; reading rows in any order is
// cheap (each row's start is kept). Pixels are 32-bit words kept as they came.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class PackedPicture {
public:
    /// Equal neighbours are kept as one run only from this many (a run costs two words).
    static constexpr int kMinRun = 3;

    PackedPicture() = default;
    PackedPicture(int w, int h);

    /// Appends the next row (width() pixels), top to bottom.
    void addRow(const std::uint32_t* pixels);
    /// Row `y` into `out` (width() pixels).
    void unpackRow(int y, std::uint32_t* out) const;

    int width() const { return w_; }
    int height() const { return h_; }
    /// Every row added.
    bool complete() const { return h_ > 0 && rows() == h_; }
    int rows() const { return static_cast<int>(rowStart_.size()) - 1; }
    /// Every pixel added had alpha 255 (top byte of the word).
    bool opaque() const { return opaque_; }
    /// Bytes held for the pixels.
    std::size_t bytes() const { return words_.size() * sizeof(std::uint32_t); }

private:
    /// Each piece starts with a word: the top bit set for a run (one pixel word follows),
    /// clear for single pixels (as many words follow as the count in the low bits).
    static constexpr std::uint32_t kRun = 0x80000000u;

    std::vector<std::uint32_t> words_;
    std::vector<std::size_t> rowStart_{0};  // where each row's pieces begin, and the end
    int w_ = 0, h_ = 0;
    bool opaque_ = true;
};

}  // namespace eng
