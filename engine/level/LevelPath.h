#pragma once
// Files a level names (external tilesets) are looked up next to the level and must stay inside
// the levels folder: a level is data from outside the program, and must not make the game read
// whatever file it points at.
#include <cstddef>
#include <string>

namespace eng {

/// Resolves `relative` against the folder of `fromFile`. Refuses empty, absolute and
/// backslashed paths and any that lead outside `root` (compared lexically, so "a/../b.tsj" is
/// fine while "../b.tsj" from a file in `root` is not). False with the reason in `why`.
bool resolveLevelPath(const std::string& root, const std::string& fromFile, const std::string& relative,
                      std::string& out, std::string& why);

/// Reads a whole level-side file, refusing anything that is not a regular file or is larger
/// than kMaxLevelFileBytes. False with the reason in `why`.
bool readLevelFile(const std::string& path, std::string& text, std::string& why);

/// No level comes near this; a larger file is a mistake, not a level.
inline constexpr std::size_t kMaxLevelFileBytes = 32u * 1024u * 1024u;

}  // namespace eng
