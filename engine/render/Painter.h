#pragma once
// What actually puts pixels on a screen. The render system keeps the models (cameras, renderers,
// their order and visibility) and hands them to a painter each rendered frame; the SDL painter
// is the real one, and without a painter (tests, plain headless runs) nothing is drawn.
#include <vector>

namespace eng {

class Runtime;
class Camera;
class Renderer;

class Painter {
public:
    virtual ~Painter() = default;
    /// Draws one frame: `cameras` in rising depth, `renderers` back to front.
    virtual void paint(Runtime& runtime, const std::vector<Camera*>& cameras,
                       const std::vector<Renderer*>& renderers) = 0;
};

}  // namespace eng
