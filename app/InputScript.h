#pragma once
// Timed presses and releases for replays and tests (the --input file). One event a line:
//
//   # comment                      blank lines and text after '#' are ignored
//   120 press jump                 a HUD button, by its input name: left, right, jump, fire
//   130 release jump
//   10 press key:left              a key by its name (engine/input/Key.h): key:left, key:space,
//                                  key:enter, key:escape, key:a ... key:z, key:pad_south ...
//   40 press pad:south             a button of a gamepad (a virtual one the run plugs in): south,
//                                  east, west, north, start, the d-pad's left, right, up, down,
//                                  and the left stick pushed all the way: stick_left, stick_right
//   300 clock +2h                  moves the run's UTC clock on (h, m, s: "+1h30m", "+10.5s")
//   300 clock 2026-03-06T00:01:00Z sets it (earlier is allowed: a clock set back)
//   400 pause                      the application goes to the background ...
//   460 resume                     ... and comes back
//
// The number is the frame (counting from 1) in whose input step the event happens. Events of one
// frame happen in the order of the file.
#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ClockText.h"

namespace app {

struct ScriptEvent {
    /// Clock lines move the wall clock; App lines pause ("pause") or resume ("resume").
    enum class Target { Button, Key, Clock, App, Pad };
    std::int64_t frame = 0;
    bool press = true;
    Target target = Target::Button;
    /// The button's input name, the key's name without "key:", "pause"/"resume", or the clock's
    /// moment or step as written.
    std::string name;
    /// Clock lines: the moment the clock is set to, or else the step it moves on by.
    std::optional<eng::ClockMoment> clockSet{};
    std::chrono::milliseconds clockStep{0};
    bool operator==(const ScriptEvent&) const = default;
};

/// "south", "stick_left" ...: what a pad: line may name.
bool isPadControl(const std::string& name);

class InputScript {
public:
    /// Reads a script; false with "FILE:LINE: what" in `error` at the first bad line.
    static bool parse(std::istream& in, const std::string& fileName, InputScript& out,
                      std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);

    /// Events sorted by frame (stable: a frame's events keep the file's order).
    const std::vector<ScriptEvent>& events() const { return events_; }
    bool movesClock() const;
    /// Whether any line presses a gamepad's control (the run then plugs in a virtual pad).
    /// Asked every tick, so worked out once when read: a search of a long replay's events each
    /// tick was 66 cache misses a tick of replayed "Play 9".
    bool usesPad() const { return usesPad_; }

private:
    std::vector<ScriptEvent> events_;
    bool usesPad_ = false;
};

}  // namespace app
