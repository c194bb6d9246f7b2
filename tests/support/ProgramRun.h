#pragma once
// Running the real program from a whole-program test: a scratch folder of the test's own, a
// shell command with its stdout and stderr caught in files there, and the exit code it gave.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

/// The whole of a file, as bytes (empty when it cannot be read).
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A fresh folder for the running test, unique to this process and the test's name, so tests
/// running side by side never share one. The caller removes it.
inline std::filesystem::path testFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct ProgramRun {
    int status = -1;  ///< the exit code; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

/// Runs `command` through the shell with its stdout and stderr caught in `dir`.
inline ProgramRun runCommand(const std::string& command, const std::filesystem::path& dir) {
    const auto out = dir / "stdout", err = dir / "stderr";
    const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

}  // namespace test
