#pragma once
// Turns a level file (a map from the level editor, read by engine/level) into a playable scene:
// the level rig every level shares (camera rig with the background, HUD, sound, the player), the tiles
// as pictures, the solid tile layers as merged "Ground" colliders, slope polygons, and one
// template copy for every typed object, its custom properties set on the template's component
// fields by name. docs/levels.md lists the object types.
//
// Everything in the file is checked before the first object is built, so a level that cannot
// load leaves nothing half-built behind; the message names the file, the object id and the
// fault.
#include <optional>
#include <string>

namespace eng {
class Runtime;
class TiledMap;
}  // namespace eng

namespace game {

class LevelLoader {
public:
    /// The scene of the level file levels/level<n>.tmj is kScenePrefix + n.
    static constexpr const char* kScenePrefix = "Play ";
    /// The scene --level-file plays.
    static constexpr const char* kFileScene = "Level file";
    /// Object types the builder handles itself; every other type names a template.
    static constexpr const char* kStartType = "PlayerStart";
    static constexpr const char* kSlopeType = "Ground";
    /// The rig's templates, built in this order before the level's objects.
    static constexpr const char* kPlayerTemplate = "Player";
    static constexpr const char* kCameraTemplate = "CameraRig";
    /// The main camera stands apart from the rig: the character puts it at the rig's `chil`
    /// every frame, so a turn can leave `chil` where the view was and ease it back.
    static constexpr const char* kMainCameraTemplate = "MainCamera";
    static constexpr const char* kHudTemplate = "Hud";
    static constexpr const char* kAudioTemplate = "Audio";
    /// The map property that names the level's world (its sky, background and music): world W
    /// plays with the templates "MainCamera-W" (required) and "Audio-W" (when there is one)
    /// in place of the first page's. Without it the level is in the first page's meadow.
    static constexpr const char* kWorldProperty = "world";
    static constexpr const char* kWorldSeparator = "-";
    /// The pause button and panel over the level.
    static constexpr const char* kPauseTemplate = "Pause";
    /// Half the view in world units: the camera's limits default to the map inset by these.
    static constexpr float kHalfViewWidth = 10.0f;
    static constexpr float kHalfViewHeight = 5.625f;

    /// Builds the map into the runtime's current scene. `levelIndex` >= 0 makes it the selected
    /// level (the one whose record a win saves); -1 leaves the selection alone. False, with
    /// "<file>: object <id>: <what>" or the reader's message, when it cannot be built; then
    /// nothing of it is left in the scene.
    static bool build(eng::Runtime& rt, const eng::TiledMap& map, int levelIndex, std::string& error);
    /// Reads the file and builds it.
    static bool buildFile(eng::Runtime& rt, const std::string& path, int levelIndex, std::string& error);
    /// n for a level file named level<n>.tmj (n from 0 to 9999, no leading zeros), else nothing.
    static std::optional<int> levelIndexOf(const std::string& fileName);
    /// Registers kScenePrefix + n for every levels/level<n>.tmj of the assets; returns how many.
    /// A scene of that name already registered (from the scene index) is replaced.
    static int registerLevels(eng::Runtime& rt);
    /// Registers kFileScene playing `path`.
    static void registerFile(eng::Runtime& rt, const std::string& path);
};

}  // namespace game
