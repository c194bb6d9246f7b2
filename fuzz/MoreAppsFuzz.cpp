// Feeds arbitrary text to the reader of the native SDK's more-apps list, which comes from outside
// the program. What must never happen: a crash, a sanitizer report, an escaped exception, a list
// read from a text over the cap, or records that fill the two fields the list never carries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/MoreAppObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto list = game::MoreAppObject::parseList(text);
    if (!list) return 0;
    if (text.empty() || text.size() > game::MoreAppObject::kMaxText) std::abort();
    for (const auto& app : *list)
        if (!app.info.empty() || !app.status.empty()) std::abort();
    return 0;
}
