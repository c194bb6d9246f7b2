// Which saved game a run plays on: a level file never touches the player's own save unless a
// data folder is named for it; a headless run keeps its save in memory; a plain windowed run
// of the game uses the player's data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

TEST(GameRuntime, ALevelFileKeepsItsProgressOffThePlayersOwnSave) {
    const fs::path dir = fs::temp_directory_path() / ("tr_game_runtime_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path xdg = dir / "xdg";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto setUp = [](bool headless, bool notThePlayersGame, std::string dataDir) {
        app::GameRuntimeSetUp u;
        u.headless = headless;
        u.notThePlayersGame = notThePlayersGame;
        u.dataDir = std::move(dataDir);
        return u;
    };
    struct Case {
        const char* what;
        app::GameRuntimeSetUp setUp;
        bool persistent;
        fs::path file;
    };
    const Case cases[] = {
        {"a windowed level file without --data-dir", setUp(false, true, ""), false, {}},
        {"a headless run without --data-dir", setUp(true, false, ""), false, {}},
        {"a level file with --data-dir", setUp(false, true, (dir / "designer").string()), true,
         dir / "designer" / eng::PreferencesStore::kFileName},
        {"the game in a window", setUp(false, false, ""), true, xdg / "tumbleroot" / eng::PreferencesStore::kFileName},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto rt = app::makeGameRuntime("", k.setUp);
        auto* store = rt->get<eng::PreferencesStore>();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->persistent(), k.persistent);
        if (k.persistent) {
            EXPECT_EQ(fs::path(store->path()), k.file);
        }
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(dir);
}

}  // namespace
