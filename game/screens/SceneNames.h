#pragma once
// The scenes the screens move between, by the names the scene index and the level loader give
// them, and how many levels the build has. Screens that switch scenes name them only from here.
#include <string>

namespace eng {
class Runtime;
}

namespace game::SceneNames {

/// The launch scene (build index 0): the services come up there.
inline constexpr const char* kSplash = "splpage";
/// The main menu (build index 1).
inline constexpr const char* kMenu = "Menu";
inline constexpr int kMenuBuildIndex = 1;
/// The ending, after the last level is won.
inline constexpr const char* kEnding = "Ending";

/// "Play " + level index, the scene a level file registers as.
std::string levelScene(int level);
/// How many levels exist: the count of "Play 0", "Play 1", ... registered without a gap. A
/// level past a gap cannot be reached by winning the one before it, so it does not count.
int levelCount(const eng::Runtime& runtime);

}  // namespace game::SceneNames
