#include "engine/store/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

std::string resolveDataDir(const char* xdgDataHome, const char* home, const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    // A relative XDG_DATA_HOME is invalid by the rules and must be ignored, not resolved against
    // whatever the working directory happens to be.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kDataFolderName;
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + kDataFolderName;
    return {};
}

std::string dataDir(const std::string& explicitDir) {
    std::string dir = resolveDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), explicitDir);
    if (dir.empty()) {
        logLine("preferences: no data folder (HOME is not set); progress is kept in memory only");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        logLine("preferences: cannot create the data folder " + dir + " (" + ec.message() +
                "); progress is kept in memory only");
        return {};
    }
    return dir;
}

}  // namespace eng
