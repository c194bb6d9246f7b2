#pragma once
// The thread a spider hangs from: a line from this object's place down to the spider, whose
// lower end follows the spider every frame. The spider destroys the thread when it dies.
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

    void start() override;
    void update() override;

    static void describe(eng::TypeBuilder<RosControl>& t);

private:
    /// The spider, or null once it is going (its object is destroyed at the end of the frame).
    eng::Transform* liveSpider();
};

}  // namespace game
