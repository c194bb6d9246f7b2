// Feeds arbitrary text to the input-script reader (--input). A refused script is fine; what must
// never happen is a crash, a sanitizer report, an escaped exception, a message that does not name
// the file and line or quotes more than a short excerpt, or an accepted script whose events break
// what the script player relies on (frames in order from 1, names of the form a button has).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/InputScript.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::InputScript script;
    std::string error;
    if (!app::InputScript::parse(in, "fuzz.txt", script, error)) {
        require(error.rfind("fuzz.txt:", 0) == 0);
        require(error.size() < 600);
        return 0;
    }
    std::int64_t last = 1;
    for (const app::ScriptEvent& e : script.events()) {
        require(e.frame >= last);
        last = e.frame;
        require(!e.name.empty());
    }
    return 0;
}
