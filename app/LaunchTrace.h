#pragma once
// Where a launch spends its time, for bench/floor.sh and whoever makes the start faster: with
// TR_LAUNCH_TRACE set in the environment, each mark() writes one line to stderr,
//   launch: <phase> <ms since the first mark> ms, resident <MB> MB (peak <MB> MB)
// and the renderer the window got is named once. Without the variable every call is a no-op
// that costs one branch, so the marks stay in the release build.
#include <string>

struct SDL_Renderer;

namespace app {

class LaunchTrace {
public:
    /// The environment variable that turns the trace on.
    static constexpr const char* kVariable = "TR_LAUNCH_TRACE";

    /// True when the trace is on (read once).
    static bool on();
    /// Writes the phase that just ended and the time since the first mark.
    static void mark(const char* phase);
    /// Writes the wall-clock moment the first frame was shown, in seconds since 1970 to the
    /// microsecond ("launch: first frame at S"), for a script that noted when it started the
    /// program: the launch is the time between, with no exit in it.
    static void firstFrameShown();
    /// Writes the SDL render driver `renderer` uses ("opengl", "software", ...).
    static void renderer(SDL_Renderer* renderer);
};

}  // namespace app
