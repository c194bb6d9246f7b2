#pragma once
// Where the program finds its built assets: next to the executable (build/<preset>/assets beside
// build/<preset>/app/tumbleroot, or share/tumbleroot/assets under an installed program's prefix), falling back to the
// build tree it was compiled in.
#include <string>

namespace app {

/// `baseDir` is the executable's folder (SDL_GetBasePath). Empty when no candidate holds the
/// scene index.
std::string findAssetsDir(const std::string& baseDir);

}  // namespace app
