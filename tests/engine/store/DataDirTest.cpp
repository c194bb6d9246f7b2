// The data folder follows the XDG base-directory rules, which SDL's own helper gets wrong for
// empty and relative values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/TempFolder.h"

namespace {

// Checks how the data folder is chosen and then made. The table feeds plain strings to
// resolveDataDir, so those cases need neither the environment nor the disk, while the later tests
// call dataDir, which reads XDG_DATA_HOME and creates the folder. ScopedEnv puts the variable back
// afterwards, so one test's setting does not reach the next.
struct DirCase {
    const char* name;
    const char* xdg;  // null: unset
    const char* home;
    const char* explicitDir;
    const char* expected;
};

class DataDirRules : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataDirRules, NameTheFolder) {
    const DirCase& c = GetParam();
    EXPECT_EQ(eng::resolveDataDir(c.xdg, c.home, c.explicitDir), c.expected);
}

// Only the absolute XDG value is used, with the game's folder name added; an empty or relative one
// falls back to the home folder. An explicit folder is taken as it is, with nothing added. With no
// usable base the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Xdg, DataDirRules,
    ::testing::Values(DirCase{"Unset", nullptr, "/home/ana", "", "/home/ana/.local/share/tumbleroot"},
                      DirCase{"Empty", "", "/home/ana", "", "/home/ana/.local/share/tumbleroot"},
                      DirCase{"Relative", "data/here", "/home/ana", "", "/home/ana/.local/share/tumbleroot"},
                      DirCase{"Absolute", "/srv/xdg", "/home/ana", "", "/srv/xdg/tumbleroot"},
                      DirCase{"ExplicitWins", "/srv/xdg", "/home/ana", "/tmp/run1", "/tmp/run1"},
                      DirCase{"NoHomeNoXdg", nullptr, nullptr, "", ""},
                      DirCase{"EmptyHome", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

/// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was unset before is removed again, not left as an empty string.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, IsCreatedWhenMissing) {
    test::TempFolder tmp;
    // Neither "deep" nor "share" exists yet, so the whole chain of folders has to be created.
    ScopedEnv xdg("XDG_DATA_HOME", tmp.file("deep/share").c_str());
    std::string dir = eng::dataDir();
    EXPECT_EQ(dir, tmp.file("deep/share/tumbleroot"));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(eng::dataDir(tmp.file("chosen")), tmp.file("chosen"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("chosen")));
}

TEST(DataDir, IsEmptyWhenItCannotBeCreated) {
    test::TempFolder tmp;
    // A regular file as the parent makes creation fail even for root, whom folder permissions
    // would not stop.
    std::string blocker = tmp.file("file");
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    eng::LogCapture log;
    EXPECT_EQ(eng::dataDir(blocker + "/below"), "");
    EXPECT_TRUE(log.contains("memory only")) << log.text();
}

}  // namespace
