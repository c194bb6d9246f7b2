#pragma once
// The program's command line, parsed without side effects so tests can check every case.
#include <string>
#include <vector>

#include "engine/platform/DesktopVideoAds.h"
#include "game/services/DesktopSdk.h"
#include "engine/ui/ScreenInsets.h"

namespace app {

struct Options {
    /// Frames a headless run takes when --frames is not given (10 s at 60 frames a second).
    static constexpr int kDefaultHeadlessFrames = 600;

    bool fullscreen = false;
    bool headless = false;
    bool report = false;
    /// Ticks (1/60 s of game each) to run before quitting; -1 runs until the window closes.
    int frames = -1;
    std::string dataDir;
    std::string scene;
    std::string inputFile;
    std::string screenshot;
    /// A level file to play instead of a scene (--level-file); it wins over --scene.
    std::string levelFile;
    /// Displayed frames a second in a window (--fps); 0 follows the scene's rate. The game
    /// ticks 60 times a second whatever this is.
    int fps = 0;
    /// Where a run writes the presses and releases it was given, as an input script (--record).
    std::string recordFile;
    /// Where a windowed run writes its window as the player sees it, bars and all (--window-shot).
    std::string windowShot;
    /// What a rewarded video does (--video ready|none|skip|fail|never).
    eng::VideoOutcome video = eng::VideoOutcome::Ready;
    /// When the desktop's stand-in SDK reports its start-up (--sdk-report SECONDS|never|crash).
    game::SdkReport sdkReport;
    /// The UTC moment the run's wall clock starts at (--clock), as eng::parseUtcMoment reads
    /// it; empty keeps the system clock.
    std::string clock;
    /// The screen's safe-area insets in canvas pixels (--safe-area), to check a phone's layout.
    eng::Insets safeArea;
};

enum class Action { Run, Help, Version, Error };

struct ParseResult {
    Action action = Action::Run;
    Options options;
    /// What was wrong, for Action::Error.
    std::string message;
};

/// Parses the arguments after the program name. "--flag value" and "--flag=value" both work.
ParseResult parseOptions(const std::vector<std::string>& args);

std::string helpText();
std::string versionText();

}  // namespace app
