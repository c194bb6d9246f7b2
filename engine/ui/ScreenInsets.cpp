/*
 * Turns inset text into four checked numbers, either from the preset word or by splitting at
 * commas, parsing each piece and then testing count and range. `out` is written only on success,
 * so refused text leaves the caller's insets as they were.
 */
#include "engine/ui/ScreenInsets.h"

#include <charconv>
#include <vector>

#include "engine/ui/CanvasRect.h"

namespace eng {

bool ScreenInsets::parse(const std::string& text, Insets& out, std::string& error) {
    if (text == "phone") {
        out = kNotchedPhone;
        return true;
    }
    std::vector<float> values;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        float v = 0.0f;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        // from_chars stops at the first character it cannot use, so the end test refuses "12px". A
        // trailing comma leaves an empty last piece, refused here too.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) {
            error = "\"" + text + "\" is not \"phone\" or four numbers LEFT,TOP,RIGHT,BOTTOM";
            return false;
        }
        values.push_back(v);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (values.size() != 4) {
        error = "\"" + text + "\" needs four insets LEFT,TOP,RIGHT,BOTTOM";
        return false;
    }
    // Past a third of a side nothing sensible is left to lay out in.
    const float limits[4] = {kCanvasWidth / 3, kCanvasHeight / 3, kCanvasWidth / 3, kCanvasHeight / 3};
    // Written as a negated test so that NaN, which from_chars can parse, fails as well.
    for (int i = 0; i < 4; ++i)
        if (!(values[i] >= 0.0f && values[i] <= limits[i])) {
            error = "insets run from 0 to a third of the canvas side (" + std::to_string(int(limits[i])) + ")";
            return false;
        }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace eng
