#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/input/Key.h"

namespace app {
namespace {

// The HUD's four controls, "ok", the button that closes a tutorial hint, and the pause
// button and its panel's.
constexpr std::array<std::string_view, 10> kButtons = {"left", "right", "jump", "fire", "ok",
                                                       "pause", "continue", "restart", "settings", "home"};
constexpr std::int64_t kMaxFrame = 100'000'000;

template <size_t N>
bool oneOf(const std::array<std::string_view, N>& names, const std::string& s) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

}  // namespace

bool InputScript::parse(std::istream& in, const std::string& fileName, InputScript& out,
                        std::string& error) {
    out.events_.clear();
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() != 3) return bad("expected \"FRAME press|release NAME\", got \"" + line + "\"");
        ScriptEvent e;
        auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
        if (ec != std::errc() || end != w[0].data() + w[0].size() || e.frame < 1 || e.frame > kMaxFrame)
            return bad("\"" + w[0] + "\" is not a frame number (1 or more)");
        if (w[1] == "press") e.press = true;
        else if (w[1] == "release") e.press = false;
        else return bad("expected press or release, got \"" + w[1] + "\"");
        if (w[2].rfind("key:", 0) == 0) {
            e.target = ScriptEvent::Target::Key;
            e.name = w[2].substr(4);
            if (!eng::keyFromName(e.name))
                return bad("unknown key \"" + w[2] + "\" (left, right, up, down, space, enter, escape, a-z, pad_south ...)");
        } else {
            e.name = w[2];
            if (!oneOf(kButtons, e.name))
                return bad("unknown button \"" + w[2] + "\" (left, right, jump, fire, ok, or key:NAME)");
        }
        out.events_.push_back(std::move(e));
    }
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    return parse(in, path, out, error);
}

}  // namespace app
