#pragma once
// Has the pictures a new scene shows decoded before its first frame needs them, side by side on
// worker threads (a PictureBatch), while the frame is still being set up: at start-up that is
// while the window opens, later while the scene's first tick runs. Its render step, which runs
// just before the painter's, makes their textures; the frame then finds them made rather than
// decoding them one after another in the middle of drawing. Which pictures: those of the
// sprite renderers and UI images that are active and enabled once the scene is built. Anything
// else (a skeleton's parts, a picture a script sets later) still loads when first drawn, as
// before. A run that never draws (headless without a screenshot) decodes nothing.
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/PictureBatch.h"

namespace app {

class ArtPrefetch : public eng::Subsystem {
public:
    /// `draws`: a painter is or will be attached to the runtime's render system.
    explicit ArtPrefetch(bool draws) : draws_(draws) {}

    /// After each scene is built (the first one included): starts decoding its pictures.
    void sceneLoaded(eng::Runtime& runtime) override;
    /// Before the painter draws: makes the decoded pictures textures.
    void render(eng::Runtime& runtime) override;
    /// Textures the last batch made (what the prefetch took off the frame).
    int lastMade() const { return lastMade_; }

private:
    bool draws_;
    std::unique_ptr<eng::PictureBatch> batch_;
    int lastMade_ = 0;
};

}  // namespace app
