/*
 * Turns the command line into an Options value, or into a request for help, the version or an
 * error message. parseOptions walks the arguments once, from left to right, and each flag's branch
 * checks its value and stores it. The first mistake returns through fail, so the caller gets one
 * message and default options. Rules that involve two flags wait until the loop is done, because
 * flags may come in either order. An option given twice keeps its last value.
 */
#include "app/Options.h"

#include <charconv>

#include "engine/core/Excerpt.h"
#include "engine/platform/ClockText.h"

namespace app {
namespace {

// About 19 days of play at 60 ticks a second, and well inside the range of an int.
constexpr int kMaxFrames = 100'000'000;
// At this rate Program::run has one millisecond for each displayed frame.
constexpr int kMaxFps = 1000;

/// A whole number in [lo, hi], or false.
bool wholeNumber(const std::string& text, int lo, int hi, int& out) {
    // Parsed into a local first, so `out` keeps its old value when the text is refused. The check
    // of `end` turns down trailing characters: "60fps" stops at the 'f' and fails, though 60 was
    // read.
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}

// Starts from a fresh ParseResult, so options read before the mistake are dropped and not handed
// back half filled.
ParseResult fail(std::string message) {
    ParseResult r;
    r.action = Action::Error;
    r.message = std::move(message) + " (try --help)";
    return r;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Looked at only after the loop, so "--headless --frames 5" and "--frames 5 --headless" both
    // run 5 ticks.
    bool framesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--data-dir=/a=b" gives the folder "/a=b". Flags without
        // the two dashes are left whole: "-h=x" is an unknown option.
        if (flag.rfind("--", 0) == 0) {
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                value = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
                inlineValue = true;
            }
        }
        // Without an inline value this takes the next argument, whatever it looks like, and moves
        // i past it so that the loop does not read it as a flag. A branch must therefore call it
        // only once. An empty value counts as none: "--scene=" fails just as a final "--scene"
        // does.
        auto takeValue = [&](std::string& out) -> bool {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return false;
                value = args[++i];
            }
            if (value.empty()) return false;
            out = value;
            return true;
        };
        // For switches: "--report=yes" is refused, while a word after a plain "--report" is left
        // for the next turn of the loop.
        auto noValue = [&]() { return !inlineValue; };

        // Help and version return at once, so what follows them is not checked, while a mistake
        // before them still wins: "--help --bogus" shows the help, "--bogus --help" is an error.
        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
            r.action = Action::Help;
            return r;
        }
        if (flag == "--version") {
            if (!noValue()) return fail(flag + " takes no value");
            r.action = Action::Version;
            return r;
        }
        // The nested conditional below yields the chosen bool itself, not a copy, so the
        // assignment lands in the options.
        if (flag == "--fullscreen" || flag == "--headless" || flag == "--report") {
            if (!noValue()) return fail(flag + " takes no value");
            (flag == "--fullscreen" ? o.fullscreen : flag == "--headless" ? o.headless : o.report) = true;
        } else if (flag == "--data-dir") {
            if (!takeValue(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (flag == "--scene") {
            if (!takeValue(o.scene)) return fail("--scene needs a scene name");
        } else if (flag == "--input") {
            if (!takeValue(o.inputFile)) return fail("--input needs a file");
        } else if (flag == "--level-file") {
            if (!takeValue(o.levelFile)) return fail("--level-file needs a level file");
        } else if (flag == "--clock") {
            // The parse here only checks the text. The options keep the string, and Program::setUp
            // parses it again when it builds the runtime.
            if (!takeValue(o.clock) || !eng::parseUtcMoment(o.clock))
                return fail("--clock needs a UTC moment such as 2026-03-05T23:59:00Z, got " + eng::quoteExcerpt(value));
        } else if (flag == "--screenshot") {
            if (!takeValue(o.screenshot)) return fail("--screenshot needs a file");
        } else if (flag == "--window-shot") {
            if (!takeValue(o.windowShot)) return fail("--window-shot needs a file");
        } else if (flag == "--record") {
            if (!takeValue(o.recordFile)) return fail("--record needs a file");
        } else if (flag == "--fps") {
            std::string text;
            // The order matters: wholeNumber may only see text that takeValue has filled. 0 is
            // refused although it is the field's default, so following the scene's rate is asked
            // for by leaving the flag out.
            if (!takeValue(text) || !wholeNumber(text, 1, kMaxFps, o.fps))
                return fail("--fps needs a whole number from 1 to " + std::to_string(kMaxFps));
        } else if (flag == "--video") {
            std::string text;
            if (!takeValue(text)) return fail("--video needs ready, none, skip, fail or never");
            auto outcome = eng::parseVideoOutcome(text);
            if (!outcome) return fail("--video needs ready, none, skip, fail or never, got " + eng::quoteExcerpt(text));
            o.video = *outcome;
        } else if (flag == "--sdk-report") {
            std::string text;
            if (!takeValue(text)) return fail("--sdk-report needs seconds, never or crash");
            auto report = game::SdkReport::parse(text);
            if (!report) return fail("--sdk-report needs seconds from 0 to 3600, never or crash, got " + eng::quoteExcerpt(text));
            o.sdkReport = *report;
        } else if (flag == "--safe-area") {
            std::string text, why;
            if (!takeValue(text)) return fail("--safe-area needs \"phone\" or LEFT,TOP,RIGHT,BOTTOM");
            // The parser writes its own reason into `why`, which completes the message.
            if (!eng::ScreenInsets::parse(text, o.safeArea, why)) return fail("--safe-area: " + why);
        } else if (flag == "--frames") {
            std::string text;
            if (!takeValue(text)) return fail("--frames needs a number");
            int n = 0;
            // Parsed here and not through wholeNumber so that a missing value and a bad one get
            // different messages, the second quoting the text.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxFrames)
                return fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                            ", got " + eng::quoteExcerpt(text));
            o.frames = n;
            framesGiven = true;
        } else {
            // Quotes the argument as typed, with any "=value" that was split off `flag`. i still
            // points at it, since no value was taken.
            return fail("unknown option " + eng::quoteExcerpt(args[i]));
        }
    }
    if (o.headless && o.fullscreen) return fail("--fullscreen needs a window; it cannot go with --headless");
    // Without a limit frames would stay -1, and a headless run has no window whose closing would
    // end it.
    if (o.headless && !framesGiven) o.frames = Options::kDefaultHeadlessFrames;
    return r;
}

// The numbers in this text are typed by hand: the 600 ticks repeat Options::kDefaultHeadlessFrames
// and have to change with it.
std::string helpText() {
    return "Usage: tumbleroot [options]\n"
           "\n"
           "A 2D platform game. Without options it opens a window and starts the game.\n"
           "\n"
           "Options:\n"
           "  --fullscreen         start in a full-screen window\n"
           "  --data-dir DIR       keep saved progress in DIR (default: the user's data folder)\n"
           "  --scene NAME         start in the scene NAME (see assets/scenes/index.json)\n"
           "  --level-file FILE    play the level FILE (a .tmj map, docs/levels.md)\n"
           "  --headless           run without a window or sound device, ticks back to back, as\n"
           "                       fast as possible (600 ticks unless --frames says otherwise)\n"
           "  --frames N           quit after N ticks (1/60 s of game each)\n"
           "  --fps N              draw N frames a second in the window (the game still ticks\n"
           "                       60 times a second)\n"
           "  --window-shot FILE   write the window as shown (its size, letterbox bars and all)\n"
           "  --record FILE        write the presses and releases of this run to FILE as an\n"
           "                       input script (a replay of what was played)\n"
           "  --input FILE         play the timed presses and releases of FILE (docs/running.md)\n"
           "  --video OUTCOME      rewarded videos: ready (default), none, skip, fail or never\n"
           "  --sdk-report WHEN    the desktop SDK reports its start-up after WHEN game seconds\n"
           "                       (default 1), never, or crash (its start-up fails)\n"
           "  --report             print the end state as one JSON object on stdout\n"
           "  --screenshot FILE    write the last frame as a 1280x720 PNG to FILE\n"
           "  --clock MOMENT       start the run's UTC clock at MOMENT (2026-03-05T23:59:00Z); it\n"
           "                       moves on with the frames and when an input script moves it\n"
           "  --safe-area INSETS   lay screens out as on a phone with a notch: \"phone\", or\n"
           "                       LEFT,TOP,RIGHT,BOTTOM in pixels of the 1280x720 frame\n"
           "  --version            print the version and quit\n"
           "  --help               print this help and quit\n";
}

std::string versionText() { return std::string("tumbleroot ") + TR_VERSION + "\n"; }

}  // namespace app
