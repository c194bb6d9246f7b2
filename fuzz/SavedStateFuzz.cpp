// libFuzzer target: stored record texts and the stored gift moment, as a hand-edited or damaged
// preferences file could hold them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/SavedStateInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The readers log each unreadable text; millions of lines would only slow the search.
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem =
        fuzz::checkSavedStateInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
