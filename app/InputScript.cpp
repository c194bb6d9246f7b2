/*
 * Turns the text of an input script into a list of timed events that a run can play back. load
 * turns away folders and oversized files, then hands the open stream to parse. parse checks each
 * line's frame number, then picks the kind of event by the words after it; the first bad line ends
 * the read. Sorting and the gamepad flag come last, so the result is complete only when parse
 * returns true.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Excerpt.h"
#include "engine/input/Key.h"

namespace app {
namespace {

// At 60 ticks a second this is about 19 days; --frames in Options.cpp stops at the same number.
constexpr std::int64_t kMaxFrame = 100'000'000;
/// Scripts are a line a press: a few KB for a level. This bounds what a mistaken file costs.
constexpr std::uintmax_t kMaxScriptBytes = 16 * 1024 * 1024;

// A button is named by its inputName: the HUD's "left", "right", "jump", "fire", a hint's
// "ok", the menus' "play", "level3", "quit_yes" ... Which ones exist depends on the scene of the
// moment, so a script names them freely and a name no active button has is logged when it comes.
bool isButtonName(const std::string& s) {
    // The parameter is unsigned char because std::isalnum is undefined for the negative values a
    // plain char can hold.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

// The match is exact, case included. parse spells the same names out in its error message, so a
// control added here belongs there too.
bool isPadControl(const std::string& name) {
    static constexpr std::string_view kControls[] = {"south", "east",  "west", "north",      "start",      "left",
                                                     "right", "up",    "down", "stick_left", "stick_right"};
    return std::find(std::begin(kControls), std::end(kControls), name) != std::end(kControls);
}


bool InputScript::parse(std::istream& in, const std::string& fileName, InputScript& out,
                        std::string& error) {
    out.events_.clear();
    out.usesPad_ = false;
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut falls at the first '#', even inside a word: "120 press jump#high" reads as "120
        // press jump".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const bool appLine = w.size() == 2 && (w[1] == "pause" || w[1] == "resume");
        if (w.size() != 3 && !appLine)
            return bad("expected \"FRAME press|release NAME\", \"FRAME clock +STEP|MOMENT\" or \"FRAME "
                       "pause|resume\", got " + eng::quoteExcerpt(line));
        ScriptEvent e;
        // from_chars stops at the first character that does not fit, so the check of `end` is what
        // refuses "12x"; a number too large for the type is reported in ec.
        auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
        if (ec != std::errc() || end != w[0].data() + w[0].size() || e.frame < 1 || e.frame > kMaxFrame)
            return bad(eng::quoteExcerpt(w[0]) + " is not a frame number from 1 to " + std::to_string(kMaxFrame));
        if (appLine) {
            e.target = ScriptEvent::Target::App;
            e.name = w[1];
            out.events_.push_back(std::move(e));
            continue;
        }
        if (w[1] == "clock") {
            e.target = ScriptEvent::Target::Clock;
            e.name = w[2];
            // "+2h" gives a clockStep of 7,200,000 ms and leaves clockSet empty, which is what
            // tells a step from a moment.
            if (auto step = eng::parseClockStep(w[2])) e.clockStep = *step;
            else if (auto moment = eng::parseUtcMoment(w[2])) e.clockSet = *moment;
            else return bad(eng::quoteExcerpt(w[2]) + " is neither a step such as +2h, +1h30m, +10.5s nor a UTC moment "
                            "such as 2026-03-06T00:01:00Z");
            out.events_.push_back(std::move(e));
            continue;
        }
        if (w[1] == "press") e.press = true;
        else if (w[1] == "release") e.press = false;
        else return bad("expected press or release, got " + eng::quoteExcerpt(w[1]));
        // A button name cannot hold a colon, so a mistyped prefix such as "kye:left" ends as an
        // error, not as a button.
        if (w[2].rfind("pad:", 0) == 0) {
            e.target = ScriptEvent::Target::Pad;
            e.name = w[2].substr(4);
            if (!isPadControl(e.name))
                return bad("unknown pad control " + eng::quoteExcerpt(w[2]) +
                           " (pad:south, east, west, north, start, left, right, up, down, stick_left, stick_right)");
        } else if (w[2].rfind("key:", 0) == 0) {
            e.target = ScriptEvent::Target::Key;
            e.name = w[2].substr(4);
            if (!eng::keyFromName(e.name))
                return bad("unknown key " + eng::quoteExcerpt(w[2]) + " (left, right, up, down, space, enter, escape, a-z, pad_south ...)");
        } else {
            e.name = w[2];
            if (!isButtonName(e.name))
                return bad(eng::quoteExcerpt(w[2]) + " is not a button's input name (letters, digits, _ and -) or key:NAME");
        }
        out.events_.push_back(std::move(e));
    }
    // A plain sort could swap events of one frame: a release and a new press of "jump", both in
    // frame 130, must keep their order or the button ends up let go.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out.usesPad_ = std::any_of(out.events_.begin(), out.events_.end(),
                               [](const ScriptEvent& e) { return e.target == ScriptEvent::Target::Pad; });
    return true;
}

bool InputScript::movesClock() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const ScriptEvent& e) { return e.target == ScriptEvent::Target::Clock; });
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not an input script";
        return false;
    }
    // On failure file_size returns the largest uintmax_t, which passes the limit, so ec has to be
    // looked at after the call. A path whose size cannot be read goes on to the open below, which
    // reports it if that fails too.
    if (std::filesystem::file_size(path, ec) > kMaxScriptBytes && !ec) {
        error = path + ": longer than " + std::to_string(kMaxScriptBytes) + " bytes; an input script is a few KB";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    return parse(in, path, out, error);
}

}  // namespace app
