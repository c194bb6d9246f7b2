#pragma once
// Timed presses and releases for replays and tests (the --input file). One event a line:
//
//   # comment                      blank lines and text after '#' are ignored
//   120 press jump                 a HUD button, by its input name: left, right, jump, fire
//   130 release jump
//   10 press key:left              a key by its name (engine/input/Key.h): key:left, key:space,
//                                  key:enter, key:escape, key:a ... key:z, key:pad_south ...
//
// The number is the frame (counting from 1) in whose input step the event happens. Events of one
// frame happen in the order of the file.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Target { Button, Key };
    std::int64_t frame = 0;
    bool press = true;
    Target target = Target::Button;
    /// The button's input name, or the key's name without "key:".
    std::string name;
    bool operator==(const ScriptEvent&) const = default;
};

class InputScript {
public:
    /// Reads a script; false with "FILE:LINE: what" in `error` at the first bad line.
    static bool parse(std::istream& in, const std::string& fileName, InputScript& out,
                      std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);

    /// Events sorted by frame (stable: a frame's events keep the file's order).
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace app
