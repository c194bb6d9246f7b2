// Replays the inputs kept under tests/data/store/fuzz/: texts that once broke a reader of the
// saved state, or came close (deep nesting, numbers past every range, bytes that are not UTF-8).
// A new crash found by fuzz/run.sh goes into that folder once it is fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/SavedStateInput.h"

namespace {

TEST(FuzzRegression, KeptInputsReadCleanly) {
    const std::filesystem::path dir = std::filesystem::path(TR_TEST_DATA) / "store" / "fuzz";
    int replayed = 0;
    eng::LogCapture log;  // unreadable records log a line each; that is expected here
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(fuzz::checkSavedStateInput(text), "") << entry.path().filename();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no inputs under " << dir;
}

}  // namespace
