#pragma once
// The game's runtime as every run builds it: the engine's and the game's component kinds, the
// modules in their frame order, the scene index and the level files. The program and the
// benchmarks both start from here, so a measured frame is the frame a player gets.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DesktopVideoAds.h"
#include "game/services/DesktopSdk.h"
#include "engine/platform/ClockText.h"
#include "engine/ui/ScreenInsets.h"

struct SDL_Renderer;

namespace eng {
class Runtime;
}

namespace app {

struct GameRuntimeSetUp {
    /// Draws with this renderer; null leaves the runtime without a painter (nothing is drawn).
    SDL_Renderer* renderer = nullptr;
    /// No renderer yet, but one comes (attachPainter) before the first frame is drawn: the
    /// window opens while the first scene's pictures are decoded.
    bool painterLater = false;
    /// A headless run: links are only logged, and without `dataDir` the saved game lives in
    /// memory only, so that two runs of the same script give the same report.
    bool headless = false;
    /// Where the saved game lives; empty means the user's data folder (or memory, headless).
    std::string dataDir;
    /// What the desktop's rewarded videos do (--video).
    eng::VideoOutcome video = eng::VideoOutcome::Ready;
    /// When the desktop's stand-in SDK reports its start-up (--sdk-report).
    game::SdkReport sdkReport;
    /// Starts the wall clock here (an eng::ScriptClock that scripts can move); none keeps the
    /// system clock.
    std::optional<eng::ClockMoment> clockStart;
    /// The screen's safe-area insets (a phone's notch); zero on a plain desktop window.
    eng::Insets safeArea;
    /// Not the player's own game (a level file, a testbed scene): without `dataDir` its
    /// progress stays in memory, so a designer's level never touches the player's own save.
    bool notThePlayersGame = false;
};

/// A runtime on `assets` with every kind and module the game runs with. The sound device is
/// opened too; without one the game goes on silently and says so in the log.
std::unique_ptr<eng::Runtime> makeGameRuntime(const std::string& assets, const GameRuntimeSetUp& setUp);

/// Gives the runtime's render system a painter drawing with `renderer` (a window opened after
/// the runtime was made); call before the first frame is drawn.
void attachPainter(eng::Runtime& runtime, SDL_Renderer* renderer);

/// Registers the scenes of the index and every levels/level<n>.tmj as "Play n", then makes the
/// objects every run has (makePersistentObjects); false with a message when the index cannot be
/// read.
bool registerGameScenes(eng::Runtime& runtime, std::string& error);

/// Copies every template the index lists under "persistent" and keeps the copies across scene
/// loads, so whatever scene a run starts in has them (the loading overlay, the services). Call
/// it once, before the first scene is built. A template that cannot be made is logged and left
/// out; returns how many were made.
int makePersistentObjects(eng::Runtime& runtime);

}  // namespace app
