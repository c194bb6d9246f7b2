#pragma once
// Quoting outside text (a flag's value, a script line, a scene name) in a message: at most a
// short excerpt, in quotes, with bytes that would garble a terminal shown as \xNN. A 10 MB line
// is then never echoed whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::size_t kExcerptChars = 60;

inline std::string quoteExcerpt(std::string_view text, std::size_t maxChars = kExcerptChars) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    const std::size_t shown = text.size() > maxChars ? maxChars : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace eng
