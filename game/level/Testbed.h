#pragma once
// The testbed: small maps under assets/scenes/testbed/, one per mechanic (walls, springs, slopes,
// boxes, the HUD) and one per enemy kind, built by the level builder from the same templates as
// the real levels. Each is a scene "testbed <name>", started with --scene, and is the place to
// see and debug one behaviour on its own. tools/testbed/make_testbed.py draws them.
//
// A testbed scene is no level of the game: it is never selected, and like a file given with
// --level-file it keeps off the player's own save (without --data-dir its progress stays in
// memory).
#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace game {

class Testbed {
public:
    /// The scene of assets/scenes/testbed/<name>.tmj is kScenePrefix + name.
    static constexpr const char* kScenePrefix = "testbed ";
    /// Where the maps are, below the assets.
    static constexpr const char* kFolder = "scenes/testbed";

    /// The names of the testbed maps found in the assets, sorted.
    static std::vector<std::string> names(const eng::Runtime& rt);
    /// Registers a scene for every testbed map; returns how many.
    static int registerScenes(eng::Runtime& rt);
};

}  // namespace game
