#pragma once
// --record FILE: writes what the player pressed and let go, tick by tick, as an input script
// (InputScript.h), so a level played once by hand becomes its replay. Keys are written as
// "key:NAME", named buttons pressed by the mouse or a finger by their input names. A button let
// go is written as a release, which a replay plays as a lifted finger: it clicks the button
// when it still holds it, also where the player slid off it first.
#include <cstdint>
#include <fstream>
#include <string>

namespace eng {
class Runtime;
struct InputChange;
}  // namespace eng

namespace app {

class InputRecorder {
public:
    /// Opens FILE for writing; false with a message.
    bool open(const std::string& path, const std::string& scene, std::string& error);
    /// Starts hearing the runtime's input.
    void attach(eng::Runtime& runtime);
    /// The tick whose input step comes next.
    void setTick(std::int64_t tick) { tick_ = tick; }
    /// Writes the length line and closes; false with a message when the file could not be
    /// written whole.
    bool close(std::string& error);

    /// The script line for one change in `tick`.
    static std::string line(std::int64_t tick, const eng::InputChange& change);

private:
    void note(const eng::InputChange& change);

    std::ofstream out_;
    std::string path_;
    std::int64_t tick_ = 0;
    eng::Runtime* runtime_ = nullptr;
};

}  // namespace app
