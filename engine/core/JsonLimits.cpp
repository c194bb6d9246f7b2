#include "engine/core/JsonLimits.h"

namespace eng {

int jsonNesting(std::string_view text, int limit, std::size_t* where) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) {
                if (where) *where = i;
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string jsonNestingProblem(std::string_view text, int limit) {
    std::size_t at = 0;
    if (jsonNesting(text, limit, &at) <= limit) return {};
    return "nested deeper than " + std::to_string(limit) + " levels (at byte " + std::to_string(at) + ")";
}

bool parseJsonText(std::string_view text, Json& out, std::string& error, int limit) {
    error = jsonNestingProblem(text, limit);
    if (!error.empty()) return false;
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for a double ("1E99999" throws out_of_range, not
        // parse_error). The library's message names the byte where the syntax breaks and quotes
        // at most the last token read, cut short below.
        std::string what = e.what();
        const auto colon = what.find(": ");
        error = "not JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
        if (error.size() > 200) error = error.substr(0, 200) + "...";
        return false;
    }
}

}  // namespace eng
