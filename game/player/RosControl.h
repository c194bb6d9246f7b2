#pragma once
// The thread a spider hangs from: a line from this object's place down to the spider, whose
// lower end follows the spider every frame. The spider destroys the thread when it dies.
// The upper end is tied where the thread is built, before anything starts moving: a thread that
// a spider carries as its child stays tied where the spider was placed, though the spider drops
// to its first height when it starts.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class LineRenderer;
}

namespace game {

class RosControl : public eng::Component {
public:
    eng::LineRenderer* line = nullptr;  ///< scene: the thread, two points
    eng::Transform* spider = nullptr;   ///< scene: the spider at the thread's lower end

    void awake() override;
    void start() override;
    void update() override;

    static void describe(eng::TypeBuilder<RosControl>& t);

private:
    /// The spider, or null once it is going (its object is destroyed at the end of the frame).
    eng::Transform* liveSpider();
};

}  // namespace game
