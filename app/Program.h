#pragma once
// The whole program once the command line is read: builds the runtime with every module, loads
// the first scene and runs the frame loop, in a window or headless.
#include <chrono>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/Options.h"

namespace eng {
class Runtime;
}

namespace app {

class Display;

class Program {
public:
    /// The scene a run starts in when --scene does not name one and no scene has build index 0.
    static constexpr const char* kFallbackScene = "sandbox";
    /// A reporting run hashes its state every this many frames (a second of a level).
    static constexpr int kStateHashFrames = 60;
    /// How long the exit waits for the saved game to take the last writes.
    static constexpr std::chrono::milliseconds kExitSavePatience{1500};

    explicit Program(Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Runs and returns the exit status.
    int run();

    /// Whether the program ends its process at once after run() (endProcess) rather than
    /// taking everything down in order. Release builds do: the system frees memory, closes the
    /// window and the sound device itself when the process ends, and closing the sound device
    /// ourselves waits out two of its buffers and its hot-plug thread (50-150 ms, measured).
    /// Debug and sanitizer builds take everything down, so that their leak and thread checks
    /// see the whole exit; so does the phone's build, whose process SDL's activity owns.
    static const bool kQuickExit;
    /// After run(): does what the system cannot do for us (silences the sound, closes the
    /// saved game's file, which folds its journal into it, flushes the output) and ends the
    /// process with `status`, without running any destructor.
    [[noreturn]] void endProcess(int status);

private:
    bool setUp(std::string& error);
    bool startScene(std::string& error);
    /// Opens the window (or the headless screenshot surface) when the run draws, and gives the
    /// runtime its painter; false with a message.
    bool openDisplay(std::string& error);
    bool needsDisplay() const;
    /// The player's settings (volumes, keys, full screen) put into effect before the first scene.
    void applySettings();
    /// The scene a run without --scene starts in.
    std::string firstScene() const;
    int loop();
    int fatal(const std::string& message);
    /// Commits what the store still holds unsaved, waiting a moment for a file another process
    /// holds; false, with the keys that were lost named in `error`, when it cannot.
    bool saveBeforeExit(std::string& error);
    /// At the end, whichever way run() ended: saveBeforeExit if run() did not get to it, the
    /// lost keys named on stderr (the run has failed already; its status says so).
    void saveWhatIsLeft();
    /// Whether the screenshot file can be written; false with the reason in `error`.
    static bool canWriteScreenshot(const std::string& path, std::string& error);

    Options options_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<InputScript> script_;  // read before the runtime is built (it may move the clock)
    bool sdlStarted_ = false;
    std::string loadFailure_;  // why the run ends for a scene that could not be built
    bool playing_ = false;     // the first scene is up: later failures go back to the menu
    bool exitSaveTried_ = false;  // saveBeforeExit ran (and said what it could not save)
};

}  // namespace app
