#pragma once
// Limits for JSON that comes from outside the program (levels, scenes, templates, settings,
// replies of services, stored records). The parser itself copes with any nesting, but code that
// walks or prints a value recurses: a file nested 50,000 deep would overflow the stack there. So
// text is refused before it is parsed when it nests deeper than any real file of ours does, and
// error messages quote a short excerpt of a value, never the whole of it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace eng {

/// Deeper than any scene, template, level or record we write (those stay under 16).
inline constexpr int kMaxJsonDepth = 64;
/// Characters of a value an error message quotes.
inline constexpr std::size_t kJsonExcerptChars = 60;

/// How deep arrays and objects nest in `text`, counting brackets outside strings; stops
/// counting once `limit` is passed. `where` gets the byte offset where the limit was passed.
int jsonNesting(std::string_view text, int limit, std::size_t* where = nullptr);

/// Nothing when `text` nests within `limit`; otherwise what is wrong, for a message.
std::string jsonNestingProblem(std::string_view text, int limit = kMaxJsonDepth);

/// Parses `text`; false with `error` saying why (too deep, or where the syntax breaks) when it
/// cannot. Never throws.
bool parseJsonText(std::string_view text, Json& out, std::string& error, int limit = kMaxJsonDepth);

/// At most `maxChars` of the value's JSON text, with "..." when cut.
template <class J>
std::string jsonExcerpt(const J& value, std::size_t maxChars = kJsonExcerptChars) {
    // Values that reach a message were parsed within kMaxJsonDepth, so printing them is safe;
    // only the length needs a bound.
    std::string s = value.dump();
    if (s.size() > maxChars) s = s.substr(0, maxChars) + "...";
    return s;
}

}  // namespace eng
