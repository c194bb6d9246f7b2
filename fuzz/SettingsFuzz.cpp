// Feeds arbitrary text to the service settings reader. Whatever the text, the reader must not
// crash or throw, every value it keeps must have its setting's form, and no message may carry a
// value of the text (settings are secrets of the build and never reach a log).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/ServiceSettings.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const game::ServiceSettings s = game::ServiceSettings::parse(text, problems);
    require(s.analyticsKey.empty() || game::ServiceSettings::isAnalyticsKey(s.analyticsKey));
    require(s.cloudAppId.empty() || game::ServiceSettings::isCloudAppId(s.cloudAppId));
    require(s.cloudApiKey.empty() || game::ServiceSettings::isCloudApiKey(s.cloudApiKey));
    require(s.videoGameId.empty() || game::ServiceSettings::isVideoGameId(s.videoGameId));
    for (const std::string& p : problems) {
        for (const std::string* v : {&s.analyticsKey, &s.cloudAppId, &s.cloudApiKey, &s.videoGameId})
            require(v->empty() || p.find(*v) == std::string::npos);
    }
    return 0;
}
