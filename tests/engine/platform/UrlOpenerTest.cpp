// Only web and store links reach the platform; anything that could start a local program or open
// a local file is refused before it gets there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, HandsOnOnlyWebAndStoreLinks) {
    std::vector<std::string> opened;
    auto previous = eng::setUrlHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    eng::LogCapture log;
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/app?id=a.b", true},
        {"http://example.org", true},
        {"market://details?id=com.example.game", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(eng::openUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(log.contains("refused to open link"));
    eng::setUrlHandler(std::move(previous));
}

}  // namespace
