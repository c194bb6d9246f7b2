#pragma once
// The level's background: its repeating texture scrolls with the camera's sideways movement and
// the picture follows the camera's vertical movement at a share of it, for a sense of depth.
// The background sits on the sorting layer "bg", behind everything. It belongs under the main
// camera (the template's local z of 20 puts it behind the level): the camera carries it along,
// and this component moves it back down by `speedY` of each rise, so it trails vertically.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Renderer;
}

namespace game {

class BgCrollControl : public eng::Component {
public:
    /// The sorting layer the background is drawn on.
    static constexpr const char* kSortingLayer = "bg";

    float speedX = 0.0f;               ///< scene: texture scroll per unit of camera movement and second
    float speedY = 0.0f;               ///< scene: share of the camera's vertical movement followed
    eng::Renderer* render = nullptr;   ///< scene: the background's renderer
    eng::Vec3 LasPos;                  ///< the main camera's position at the last scroll
    eng::Vec3 deltaPos;                ///< the camera's movement since LasPos

    void start() override;
    void update() override;

    static void describe(eng::TypeBuilder<BgCrollControl>& t);

private:
    eng::Vec3 cameraPosition() const;
};

}  // namespace game
