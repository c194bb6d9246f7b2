#pragma once
// Where the game keeps what outlives a run. The folder follows the XDG base-directory rules:
// $XDG_DATA_HOME counts only when it is set, non-empty and absolute; otherwise the data lives
// under $HOME/.local/share. An explicit folder (the program's --data-dir) always wins.
#include <string>

namespace eng {

/// The game's own folder name inside the user's data directory.
inline constexpr const char* kDataFolderName = "tumbleroot";

/// The folder the rules give for these values (null means the variable is unset). Pure: reads
/// no environment and touches no disk. Empty when no folder can be named (no usable variable).
std::string resolveDataDir(const char* xdgDataHome, const char* home, const std::string& explicitDir);

/// The data folder from the environment (or `explicitDir` when non-empty), created with its
/// parents if missing. Empty when no folder can be named or created: the caller then keeps the
/// preferences in memory only.
std::string dataDir(const std::string& explicitDir = {});

}  // namespace eng
