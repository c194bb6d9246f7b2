#include "app/Program.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/AssetPaths.h"
#include "app/Display.h"
#include "app/EventPump.h"
#include "app/GameRuntime.h"
#include "app/InputRecorder.h"
#include "app/LaunchTrace.h"
#include "app/ScriptPlayer.h"
#include "app/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ClockText.h"
#include "engine/render/PictureBatch.h"
#include "engine/store/PreferencesStore.h"
#include "engine/time/TickPacer.h"
#include "game/level/LevelLoader.h"
#include "game/level/Testbed.h"
#include "engine/platform/WindowMode.h"
#include "game/screens/GameSettings.h"
#include "game/screens/LoadFailure.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"
#include "game/screens/SceneNames.h"

namespace app {
namespace {

/// Keeps the desktop's screen saver off while the game asks the screen never to sleep.
void holdScreenAwake(bool awake) {
    bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    if (awake && saverOn) SDL_DisableScreenSaver();
    else if (!awake && !saverOn) SDL_EnableScreenSaver();
}

/// A build whose sanitizer checks what is left at exit (leaks, threads still running).
constexpr bool sanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

// On a phone the program's main returns to SDL's activity, which finishes it and leaves the
// process to the system: ending the process from under the activity is not ours to do.
#ifdef __ANDROID__
constexpr bool kOwnsItsProcess = false;
#else
constexpr bool kOwnsItsProcess = true;
#endif

}  // namespace

const bool Program::kQuickExit = kReleaseBuild && !sanitizerBuild() && kOwnsItsProcess;

Program::Program(Options options) : options_(std::move(options)) {}

Program::~Program() {
    saveWhatIsLeft();
    // The scene and its modules go before SDL does.
    runtime_.reset();
    display_.reset();
    if (TTF_WasInit()) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
}

int Program::fatal(const std::string& message) {
    std::cerr << "tumbleroot: " << message << "\n";
    if (display_ && display_->window() && !options_.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tumbleroot", message.c_str(), display_->window());
    return 1;
}

bool Program::setUp(std::string& error) {
    if (options_.headless) useHeadlessDrivers();
    if (SDL_Init(0) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Before the mixer's thread and the picture decoders start (PictureBatch says why).
    eng::PictureBatch::readySdl();
    LaunchTrace::mark("sdl");
    char* base = SDL_GetBasePath();
    std::string assets = findAssetsDir(base ? base : "");
    SDL_free(base);
    if (assets.empty()) {
        error = "cannot find the game's assets (scenes/index.json) next to the program";
        return false;
    }
    GameRuntimeSetUp modules;
    // The window opens after the first scene is built (openDisplay), while its pictures decode.
    modules.painterLater = needsDisplay();
    modules.headless = options_.headless;
    modules.dataDir = options_.dataDir;
    modules.video = options_.video;
    modules.sdkReport = options_.sdkReport;
    if (!options_.clock.empty()) modules.clockStart = eng::parseUtcMoment(options_.clock);
    // A script that moves the clock gets a clock it can move, from the system's now.
    else if (script_ && script_->movesClock())
        modules.clockStart = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    modules.safeArea = options_.safeArea;
    // A testbed scene is no level of the player's either: it keeps off the player's save the same way.
    modules.notThePlayersGame = !options_.levelFile.empty() || options_.scene.rfind(game::Testbed::kScenePrefix, 0) == 0;
    runtime_ = makeGameRuntime(assets, modules);
    LaunchTrace::mark("modules");
    applySettings();
    LaunchTrace::mark("settings");
    return true;
}

bool Program::needsDisplay() const {
    // A headless run draws only for a screenshot; without one it needs no video at all.
    return !options_.headless || !options_.screenshot.empty();
}

bool Program::openDisplay(std::string& error) {
    if (!needsDisplay()) return true;
    display_ = std::make_unique<Display>();
    if (!display_->open(options_.headless, options_.fullscreen, error)) return false;
    LaunchTrace::mark("window");
    LaunchTrace::renderer(display_->renderer());
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    LaunchTrace::mark("fonts");
    eng::Runtime& rt = *runtime_;
    attachPainter(rt, display_->renderer());
    // The window opened as --fullscreen says; the handler carries out what the settings asked
    // for meanwhile, and what they ask later.
    if (auto* window = rt.get<eng::WindowMode>(); window && display_->window()) {
        window->setHandler([this](bool on) { display_->setFullscreen(on); });
        if (window->fullscreen() != options_.fullscreen) display_->setFullscreen(window->fullscreen());
    }
    return true;
}

void Program::applySettings() {
    eng::Runtime& rt = *runtime_;
    auto* window = rt.get<eng::WindowMode>();
    // --fullscreen opens the window so; the settings' wish is kept until the window is open.
    if (window) window->setFullscreen(options_.fullscreen);
    const auto* store = rt.get<eng::PreferencesStore>();
    game::GameSettings settings = store ? game::GameSettings::load(*store) : game::GameSettings{};
    if (options_.fullscreen) settings.fullscreen = true;  // for this run, not saved
    settings.apply(rt);
}

bool Program::startScene(std::string& error) {
    eng::Runtime& rt = *runtime_;
    if (!registerGameScenes(rt, error)) return false;
    LaunchTrace::mark("scene index");
    // The first scene failing is the caller's to report (a designer's --scene or --level-file
    // of a broken level ends with the message). Later on the player asked for it, from level
    // select, Next or a replay: the reason goes to the log in one line and the player back to
    // the menu, which says the level could not be opened. Only a menu that cannot be built
    // itself, or a build without one, still ends the run.
    rt.add(std::make_unique<game::LoadFailure>());
    rt.setLoadFailureHandler([this](const std::string& message) {
        eng::Runtime& rt = *runtime_;
        const bool menuFailed = rt.sceneName() == game::SceneNames::kMenu;
        if (!playing_ || menuFailed || !rt.sceneByName(game::SceneNames::kMenu)) {
            loadFailure_ = message;
            rt.requestQuit();
            return;
        }
        std::string line = message;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::cerr << "tumbleroot: " << line << "; back to the menu\n";
        rt.get<game::LoadFailure>()->post(line);
        rt.loadScene(game::SceneNames::kMenu);
    });
    std::string name = options_.scene;
    if (!options_.levelFile.empty()) {
        game::LevelLoader::registerFile(rt, options_.levelFile);
        name = game::LevelLoader::kFileScene;
    }
    if (name.empty()) name = firstScene();
    if (!rt.sceneByName(name)) {
        error = "no scene named " + eng::quoteExcerpt(name) + " in " + rt.assetPath("scenes/index.json");
        return false;
    }
    if (!rt.loadSceneNow(name)) {
        error = rt.lastLoadError();
        return false;
    }
    LaunchTrace::mark("first scene");
    return true;
}

std::string Program::firstScene() const {
    eng::Runtime& rt = *runtime_;
    if (const eng::SceneEntry* first = rt.sceneByIndex(0)) return first->name;
    // Without a launch scene the menu is the front door.
    if (const eng::SceneEntry* menu = rt.sceneByIndex(game::SceneNames::kMenuBuildIndex)) return menu->name;
    // No menu either: the level the saved game plays next, so that starting the game
    // again goes on where the last win left off.
    if (auto* store = rt.get<eng::PreferencesStore>()) {
        const std::string next = game::LevelLoader::kScenePrefix +
                                 std::to_string(game::readInt(*store, game::SaveKeys::kSelectLevel));
        if (rt.sceneByName(next)) return next;
    }
    const std::string firstLevel = std::string(game::LevelLoader::kScenePrefix) + "0";
    return rt.sceneByName(firstLevel) ? firstLevel : kFallbackScene;
}

int Program::run() {
    LaunchTrace::mark("start");
    std::string error;
    if (!options_.inputFile.empty()) {
        script_ = std::make_unique<InputScript>();
        if (!InputScript::load(options_.inputFile, *script_, error)) return fatal(error);
    }
    if (!options_.screenshot.empty() && !canWriteScreenshot(options_.screenshot, error)) return fatal(error);
    if (!setUp(error)) return fatal(error);
    // The first scene is built before the window opens, so that its pictures decode meanwhile;
    // a scene that cannot be built is still reported in the window's message box.
    std::string sceneError;
    const bool started = startScene(sceneError);
    if (!openDisplay(error)) return fatal(error);
    if (!started) return fatal(sceneError);
    playing_ = true;
    std::unique_ptr<ScriptPlayer> script;
    if (script_) script = std::make_unique<ScriptPlayer>(std::move(*script_));
    eng::Runtime& rt = *runtime_;
    // A run that reports keeps a state hash a second, so two runs can be compared frame by frame.
    if (options_.report) rt.setStateHashInterval(kStateHashFrames);
    EventPump events(rt);
    if (script && script->usesPad() && !script->plugInPad(error)) return fatal(error);
    std::unique_ptr<InputRecorder> recorder;
    if (!options_.recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>();
        if (!recorder->open(options_.recordFile, rt.sceneName(), error)) return fatal(error);
        recorder->attach(rt);
    }
    using Clock = std::chrono::steady_clock;
    eng::TickPacer pacer(eng::Time::kTick);
    auto last = Clock::now();
    std::int64_t tick = 0;
    auto more = [&] { return options_.frames < 0 || tick < options_.frames; };
    bool firstFrame = true;
    // One pass is one displayed frame: the ticks real time has owed (exactly one, headless),
    // then the picture of where they left the game.
    while (more()) {
        events.poll();
        if (events.quit() || rt.quitRequested()) break;
        if (events.background()) {
            events.waitBriefly();
            pacer.reset();  // the time away is not played
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        // The first frame shows the scene after its first tick, as a headless screenshot does:
        // drawn before it, the scene stands as built, none of its components started yet, and
        // the started scene only shows a frame later.
        const int ticks = options_.headless || firstFrame
                              ? 1
                              : pacer.ticksFor(std::chrono::duration<double>(now - last).count());
        last = now;
        for (int i = 0; i < ticks && more() && !rt.quitRequested(); ++i) {
            ++tick;
            if (script) script->beforeFrame(rt, tick);
            // A scripted pad's events come through SDL: fetch them for this very tick.
            if (script && script->usesPad()) events.poll();
            if (recorder) recorder->setTick(tick);
            rt.tick();
        }
        if (options_.headless) continue;
        if (firstFrame) LaunchTrace::mark("first ticks");
        rt.render();
        holdScreenAwake(rt.time().sleepTimeout() < 0);
        display_->present();
        if (firstFrame) {
            LaunchTrace::firstFrameShown();
            LaunchTrace::mark("first frame shown");
        }
        firstFrame = false;
        // Pace the displayed frames: to --fps when given, else to what the scene asks for. After
        // the last frame there is nothing to pace: waiting out its slot only held up the exit
        // (16.7 ms at 60 frames a second).
        const int fps = options_.fps > 0 ? options_.fps : rt.time().targetFrameRate();
        if (fps > 0 && more() && !rt.quitRequested()) {
            auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (due > Clock::now()) std::this_thread::sleep_until(due);
        }
    }
    if (recorder && !recorder->close(error)) return fatal(error);
    rt.applicationQuit();
    if (!loadFailure_.empty()) return fatal(loadFailure_);
    // The report first: a screenshot that fails after all must not take the run's report with it.
    if (options_.report) std::cout << rt.report().dump() << std::endl;
    if (!options_.screenshot.empty()) {
        if (!saveScreenshot(display_ ? display_->renderer() : nullptr, rt, options_.screenshot, error))
            return fatal(error);
    }
    if (!options_.windowShot.empty()) {
        if (options_.headless || !display_) return fatal("--window-shot needs a window");
        if (!saveWindowShot(display_->renderer(), rt, options_.windowShot, error)) return fatal(error);
    }
    if (!saveBeforeExit(error)) return fatal(error);
    LaunchTrace::mark("saved");
    return 0;
}

void Program::endProcess(int status) {
    if (runtime_) {
        // The device plays on until the process ends: from here on it plays silence.
        if (auto* audio = runtime_->get<eng::AudioSystem>()) audio->pause(true);
        saveWhatIsLeft();
        // Everything is committed by now, or named as lost; closing folds the journal in.
        if (auto* store = runtime_->get<eng::PreferencesStore>()) store->close();
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    LaunchTrace::mark("quit");
    // No destructor runs: threads still decoding or synthesizing stop with the process, before
    // anything they touch is freed.
    std::_Exit(status);
}

bool Program::canWriteScreenshot(const std::string& path, std::string& error) {
    // Found out before the first frame rather than after the last: open the file for appending
    // (which keeps what is there), and remove it again if this made it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder; --screenshot needs a file name";
        return false;
    }
    const bool existed = std::filesystem::exists(path, ec);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    std::fclose(f);
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

void Program::saveWhatIsLeft() {
    // A run that failed after its frames (a screenshot that could not be written) ends
    // before run() saves: its writes still get the exit's patience, and are named if lost.
    std::string error;
    if (runtime_ && !exitSaveTried_ && !saveBeforeExit(error)) std::cerr << "tumbleroot: " << error << "\n";
}

bool Program::saveBeforeExit(std::string& error) {
    exitSaveTried_ = true;
    auto* store = runtime_->get<eng::PreferencesStore>();
    if (!store || store->flush(kExitSavePatience)) return true;
    std::string keys;
    for (const std::string& k : store->unsavedKeys()) keys += (keys.empty() ? "" : ", ") + k;
    error = "progress was not saved (" + keys + "): the saved game could not be written";
    return false;
}

}  // namespace app
