// The service settings: the shipped file is of the right form, a malformed or missing value is
// refused by its name and never by its value, and a failure text is cleaned of the values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "game/services/ServiceSettings.h"

namespace {

using game::ServiceSettings;

// Checks the settings parser against the file the game ships, which every test but one takes as
// its starting text. Parsing always hands back a settings object and puts what it refuses into a
// separate list of problems, so the tests look at both: the messages name the setting, and the
// refused field falls back to empty or to its default. The text is read afresh on each call, so a
// test may alter its copy freely.
std::string shipped() {
    std::ifstream in(std::string(TR_SOURCE_ASSETS) + "/" + ServiceSettings::kFile);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ServiceSettings, TheShippedFileIsOfTheRightForm) {
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::parse(shipped(), problems);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(s.analyticsKey.empty());
    EXPECT_FALSE(s.cloudAppId.empty());
    EXPECT_FALSE(s.cloudApiKey.empty());
    EXPECT_FALSE(s.videoGameId.empty());
    EXPECT_TRUE(s.videoAds);
}

struct Bad {
    const char* setting;
    const char* value;
};

class MalformedSetting : public ::testing::TestWithParam<Bad> {};

TEST_P(MalformedSetting, IsRefusedByNameAndReadsAsEmpty) {
    // Everything but the one replaced value stays valid, so exactly one problem may appear.
    nlohmann::json j = nlohmann::json::parse(shipped());
    j[GetParam().setting] = GetParam().value;
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::parse(j.dump(), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(std::string("\"") + GetParam().setting + "\""), std::string::npos) << problems[0];
    EXPECT_EQ(problems[0].find(GetParam().value), std::string::npos) << "the value must not be shown: " << problems[0];
    const std::string* values[] = {&s.analyticsKey, &s.cloudAppId, &s.cloudApiKey, &s.videoGameId};
    int empty = 0;
    for (auto* v : values) empty += v->empty();
    // Counts the empty fields without telling which one it is; the name in the message above
    // settles that, and the other three must keep their values.
    EXPECT_EQ(empty, 1);
}

// The cases break length, letter case, prefix or character set. For example, the first cloudAppId
// has 11 digits in its second part where the others have 12. The index in the test name keeps
// cases of the same setting apart.
INSTANTIATE_TEST_SUITE_P(
    Forms, MalformedSetting,
    ::testing::Values(Bad{"analyticsKey", "SHORTKEY12345"}, Bad{"analyticsKey", "lowercasekey00000000"},
                      Bad{"analyticsKey", "ABCDEFGHIJ0123456789X"},
                      Bad{"cloudAppId", "1:12345678901:android:0123456789abcdef012345"},
                      Bad{"cloudAppId", "1:123456789012:android:0123456789ABCDEF012345"},
                      Bad{"cloudAppId", "2:123456789012:android:0123456789abcdef012345"},
                      Bad{"cloudAppId", "1:123456789012:ios:0123456789abcdef012345678"},
                      Bad{"cloudApiKey", "BIzaSyA-0123456789_abcdefghijklmnopqrst"},
                      Bad{"cloudApiKey", "AIzaSyA-0123456789_abcdefghijklmnopqrs"},
                      Bad{"cloudApiKey", "AIzaSyA-0123456789 abcdefghijklmnopqrst"},
                      Bad{"videoGameId", "123456"}, Bad{"videoGameId", "12345a7"}),
    [](const auto& info) { return std::string(info.param.setting) + std::to_string(info.index); });

TEST(ServiceSettings, AMissingValueOrFileIsNamedToo) {
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::parse(R"({"analyticsKey": 12, "videoAds": "yes"})", problems);
    // A number for analyticsKey, a text for videoAds and three absent settings make five problems.
    ASSERT_EQ(problems.size(), 5u);
    // A value of the wrong type is reported in the same way as an absent one.
    EXPECT_NE(problems[0].find("\"analyticsKey\" is missing"), std::string::npos);
    EXPECT_NE(problems[4].find("\"videoAds\""), std::string::npos);
    // A refused switch keeps its default, which leaves videos on.
    EXPECT_TRUE(s.videoAds);
    problems.clear();
    ServiceSettings::parse("not json", problems);
    // Text that cannot be parsed gives one problem for the whole file, not one for each setting.
    EXPECT_EQ(problems.size(), 1u);
    problems.clear();
    ServiceSettings::load("/nonexistent/services.json", problems);
    EXPECT_EQ(problems.size(), 1u);
}

TEST(ServiceSettings, RedactPutsEveryValueAsItsName) {
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::parse(shipped(), problems);
    // The last value is there twice with nothing between, so replacing only its first occurrence
    // would fail the test.
    std::string text = "init(" + s.analyticsKey + ", " + s.cloudAppId + ", " + s.cloudApiKey + ") id " + s.videoGameId +
                       s.videoGameId;
    EXPECT_EQ(s.redact(text), "init(<analyticsKey>, <cloudAppId>, <cloudApiKey>) id <videoGameId><videoGameId>");
}

}  // namespace
