#pragma once
// The camera rig. The player's movement step places the rig (look-ahead of half a unit in the
// facing direction, a vertical dead zone, the level's limits) and then puts the main camera at
// the child `chil`. After a turn the player puts `chil` where the camera was, so the view does
// not jump; this component then eases `chil` back toward the rig while a direction is held.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace game {

class CameraControl : public eng::Component {
public:
    /// Below this distance from the rig the easing stops (without snapping to 0).
    static constexpr float kSettleDistance = 0.1f;
    /// Units per second (raw frame time, not smoothed) that `chil` moves back toward the rig.
    static constexpr float kEaseSpeed = 1.0f;

    static inline CameraControl* Instance = nullptr;

    float minX = -1000.0f;  ///< scene: the range of the rig's position
    float maxX = 1000.0f;
    float minY = -1000.0f;
    float maxY = 1000.0f;
    eng::Transform* chil = nullptr;  ///< scene: where the main camera goes, a child of the rig

    /// Puts `chil` at the main camera's position (used after a turn, and by animation events).
    void ChangeRotation();

    void awake() override { slot_.claim(this); }
    void update() override;

    static void describe(eng::TypeBuilder<CameraControl>& t) {
        t.field("minX", &CameraControl::minX)
            .field("maxX", &CameraControl::maxX)
            .field("minY", &CameraControl::minY)
            .field("maxY", &CameraControl::maxY)
            .field("chil", &CameraControl::chil)
            .op("ChangeRotation", &CameraControl::ChangeRotation);
    }

private:
    eng::InstanceSlot<CameraControl> slot_{Instance};
};

}  // namespace game
