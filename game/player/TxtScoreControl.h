#pragma once
// A score popup: "+" and the points, shown where they were earned. Popups are pooled by the
// player: the popup's own animation calls `des` at its end, which parks it in the pool until
// the next gain of points takes it out again.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Text;
}

namespace game {

class TxtScoreControl : public eng::Component {
public:
    eng::Text* textScore = nullptr;  ///< scene: the popup's text

    /// Shows "+" followed by `s`; takes the popup out of the pool when it was parked there.
    void Init(int s);
    /// Animation event at the popup's end: hides it and parks it in the pool (once).
    void des();

    static void describe(eng::TypeBuilder<TxtScoreControl>& t);
};

}  // namespace game
