/*
 * Turns a path named inside a level into a full path within the levels folder, and reads such a
 * file whole. Both functions report failure by returning false with a reason in `why`. Resolving
 * works on the text of the paths and does not check that the file exists; that is left to the
 * read.
 */
#include "engine/level/LevelPath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

bool resolveLevelPath(const std::string& root, const std::string& fromFile, const std::string& relative,
                      std::string& out, std::string& why) {
    if (relative.empty()) {
        why = "the path is empty";
        return false;
    }
    if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) {
        why = "the path holds a backslash or a NUL; write it with forward slashes";
        return false;
    }
    const fs::path rel(relative);
    // On Windows "C:x" and "/x" have a root yet are not absolute, so the root parts are tested
    // too.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        why = "the path is absolute; make it relative to the level file";
        return false;
    }
    std::error_code ec;
    const fs::path base = fs::absolute(fs::path(fromFile), ec).parent_path();
    // An empty root confines the path to the level file's own folder.
    const fs::path top = fs::absolute(fs::path(root.empty() ? base.string() : root), ec).lexically_normal();
    if (ec) {
        why = "the levels folder cannot be named";
        return false;
    }
    const fs::path full = (base / rel).lexically_normal();
    const fs::path inside = full.lexically_relative(top);
    // With top /levels and base /levels/a, "../t.tsj" gives "t.tsj" and passes, while
    // "../../t.tsj" gives "../t.tsj" and is refused. A lone "." is the folder itself.
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") {
        why = "the path leads outside the levels folder " + top.string();
        return false;
    }
    out = full.string();
    return true;
}

bool readLevelFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) {
        why = fs::exists(fs::path(path), ec) ? "not a regular file" : "no such file";
        return false;
    }
    const auto size = fs::file_size(fs::path(path), ec);
    if (ec) {
        why = "cannot be read: " + ec.message();
        return false;
    }
    // Checked before the read, so an oversized file is never loaded into memory; exactly the limit
    // still passes.
    if (size > kMaxLevelFileBytes) {
        why = "is " + std::to_string(size) + " bytes, larger than a level can be (" +
              std::to_string(kMaxLevelFileBytes) + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace eng
