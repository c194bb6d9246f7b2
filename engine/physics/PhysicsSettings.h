#pragma once
// World-wide physics settings, filled from defaults or from the "physics" object of a settings
// file: {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//        "allowSleeping": true, "defaultQueryLayers": ["Default", "player"]}.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Vec.h"

namespace eng {

class LayerTable;

struct PhysicsSettings {
    static constexpr float kStandardGravity = -9.81f;
    static constexpr int kAllLayers = -1;

    Vec2 gravity{0.0f, kStandardGravity};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool allowSleeping = true;
    /// Layers that casts and overlaps test when the caller names none.
    int defaultQueryMask = kAllLayers;

    /// Reads what `j` holds, keeping defaults for the rest; false with a message when malformed.
    bool load(const Json& j, const LayerTable& layers, std::string& error);
};

}  // namespace eng
