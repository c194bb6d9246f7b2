/*
 * Packs rows of pixels into one stream of words, each row a chain of counted pieces, and expands
 * any one row back. Adding a row ends by noting where the stream now stops, so unpacking reads
 * between two neighbouring marks without walking the rows before. No piece crosses from one row
 * into the next.
 */
#include "engine/render/PackedPicture.h"

#include <algorithm>

namespace eng {

PackedPicture::PackedPicture(int w, int h) : w_(std::max(0, w)), h_(std::max(0, h)) {}

void PackedPicture::addRow(const std::uint32_t* pixels) {
    if (complete() || w_ == 0) return;
    for (int x = 0; x < w_; ++x) opaque_ = opaque_ && (pixels[x] >> 24) == 0xFFu;
    int x = 0;
    while (x < w_) {
        int run = 1;
        while (x + run < w_ && pixels[x + run] == pixels[x]) ++run;
        if (run >= kMinRun) {
            words_.push_back(kRun | static_cast<std::uint32_t>(run));
            words_.push_back(pixels[x]);
            x += run;
            continue;
        }
        // Single pixels up to where a run begins (or the row ends).
        int end = x + run;
        while (end < w_) {
            // Counting stops at kMinRun, enough to show that a run begins here. Shorter repeats
            // join the singles: A A B B B packs as 2, A, A, kRun | 3, B.
            int next = 1;
            while (end + next < w_ && next < kMinRun && pixels[end + next] == pixels[end]) ++next;
            if (next >= kMinRun) break;
            end += next;
        }
        words_.push_back(static_cast<std::uint32_t>(end - x));
        words_.insert(words_.end(), pixels + x, pixels + end);
        x = end;
    }
    rowStart_.push_back(words_.size());
    // Held for a while once read: what the vector grew ahead goes back.
    if (complete()) words_.shrink_to_fit();
}

void PackedPicture::unpackRow(int y, std::uint32_t* out) const {
    // A row not added yet leaves the output untouched.
    if (y < 0 || y >= rows()) return;
    const std::uint32_t* at = words_.data() + rowStart_[static_cast<std::size_t>(y)];
    const std::uint32_t* end = words_.data() + rowStart_[static_cast<std::size_t>(y) + 1];
    while (at < end) {
        const std::uint32_t head = *at++;
        const std::uint32_t n = head & ~kRun;
        if (head & kRun) {
            out = std::fill_n(out, n, *at++);
        } else {
            out = std::copy_n(at, n, out);
            at += n;
        }
    }
}

}  // namespace eng
