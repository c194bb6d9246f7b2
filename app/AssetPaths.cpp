/*
 * Tries a few folders in a fixed order and returns the first that holds scenes/index.json, as a
 * normalised path.
 */
#include "app/AssetPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

std::string findAssetsDir(const std::string& baseDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // An empty base would turn these into paths relative to the working directory.
    if (!baseDir.empty()) {
        fs::path base(baseDir);
        candidates.push_back(base / ".." / "assets");
        candidates.push_back(base / "assets");
        // Installed: <prefix>/bin/tumbleroot with <prefix>/share/tumbleroot/assets.
        candidates.push_back(base / ".." / "share" / "tumbleroot" / "assets");
    }
#ifdef TR_BUILD_ASSETS
    candidates.emplace_back(TR_BUILD_ASSETS);
#endif
    for (const auto& c : candidates) {
        // With an error code, a folder that cannot be read counts as missing instead of throwing.
        std::error_code ec;
        if (fs::exists(c / "scenes" / "index.json", ec)) return fs::weakly_canonical(c, ec).string();
    }
    return {};
}

}  // namespace app
