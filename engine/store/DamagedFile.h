#pragma once
// Moving a damaged preferences file out of the way, so a fresh one can take its place and the
// old one stays on disk for anyone who wants to look at it.
#include <string>

namespace eng {

/// Renames `path` and its -wal and -shm companions (those that exist) to
/// `path`.damaged-<UTC time>[-n] with the same suffixes, keeping the three together. Returns the
/// new name of the database, or empty with `error` set when a rename failed.
std::string setAsideDamaged(const std::string& path, std::string& error);

}  // namespace eng
