#pragma once
// One of a level's three star pickups. A star already recorded in the level record (won in an
// earlier run) takes itself out of the level when the level starts and is counted at once.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class StarCntrol : public eng::Component {
public:
    int index = 0;  ///< scene: which entry of the level record's stars this is, 0 to 2

    /// Taken by the character: recorded in the run's level record (saved by a win), then gone.
    void Collect();

    void start() override;

    static void describe(eng::TypeBuilder<StarCntrol>& t) {
        t.field("index", &StarCntrol::index).op("Collect", &StarCntrol::Collect);
    }
};

}  // namespace game
