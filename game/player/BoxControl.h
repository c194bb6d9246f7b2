#pragma once
// A breakable box (tag "Box"). The character breaks it with a head-butt from below; it goes with
// its sound and 20 points, and every living enemy on or against it dies with it.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class BoxCollider2D;
}

namespace game {

class BoxControl : public eng::Component {
public:
    /// Points for a broken box.
    static constexpr int kBreakPoints = 20;
    /// The crush test looks at layer 10 only, where living enemies are ("enemy").
    static constexpr int kCrushMask = 1 << 10;

    eng::BoxCollider2D* box = nullptr;  ///< scene: the box's collider; its size is the crush test's
    eng::Template EffDes;               ///< scene: the break effect, may be empty

    /// Breaks the box: it goes at the end of the frame (so the steps after still see it), plays
    /// its sound, gives its points, kills the enemies it touches and leaves its effect.
    void Break();

    static void describe(eng::TypeBuilder<BoxControl>& t);

private:
    void crush();
};

}  // namespace game
