#pragma once
// The level being played, for the headless report: which file and index, how the run ended so
// far, and every preferences key the run changed with its value. The level builder puts one
// into every level scene; it does nothing while the game runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class LevelInfo : public eng::Component {
public:
    /// The HUD's popups, as the rig's Hud template names them.
    static constexpr const char* kWinPopup = "Hud/Win";
    static constexpr const char* kLosePopup = "Hud/GO";

    std::string file;  ///< the level file
    int index = -1;    ///< its level index; -1 for a file played with --level-file

    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<LevelInfo>& t) {
        t.field("file", &LevelInfo::file).field("index", &LevelInfo::index);
    }
};

}  // namespace game
