#pragma once
// The rendering module: knows every renderer and camera of the scene, works out each frame which
// renderers a camera sees (the visibility step, headless too) and, when the app renders, sorts
// them and hands them to its painter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Painter.h"
#include "engine/render/Rect.h"
#include "engine/render/SortingLayers.h"

namespace eng {

class Camera;
class Renderer;
class Transform;

class RenderSystem : public Subsystem {
public:
    RenderSystem() = default;
    /// Reads the sorting layers from the runtime's layers.json when it has one.
    explicit RenderSystem(const Runtime& runtime);

    SortingLayers& sortingLayers() { return sortingLayers_; }
    void setPainter(std::unique_ptr<Painter> painter) { painter_ = std::move(painter); }
    Painter* painter() const { return painter_.get(); }
    /// The size of the screen in pixels; cameras take their aspect from it.
    void setScreenSize(float width, float height);

    void visibility(Runtime& runtime) override;
    void render(Runtime& runtime) override;

    /// Renderers in drawing order, back to front (active and enabled ones only).
    std::vector<Renderer*> drawOrder() const;
    /// Active, enabled cameras in rising depth.
    std::vector<Camera*> cameras(Runtime& runtime) const;

    /// Renderers register themselves when they wake and leave when destroyed.
    void add(Renderer& r);
    void remove(Renderer& r);
    size_t rendererCount() const { return renderers_.size() - holes_; }
    /// Cameras likewise.
    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    /// Every camera awake and not yet destroyed, in the order they woke.
    const std::vector<Camera*>& awakeCameras() const { return cameras_; }

private:
    SortingLayers sortingLayers_;
    std::unique_ptr<Painter> painter_;
    /// Back to front in creation order. A removed renderer leaves a hole (null) that the next
    /// pass closes, so removing all of a level's renderers costs linear time, not quadratic.
    std::vector<Renderer*> renderers_;
    std::size_t holes_ = 0;
    void closeHoles();
    std::vector<Camera*> cameras_;
    std::vector<Rect> views_;           // the visibility step's views, kept to compare
    std::vector<Rect> newViews_;        // its scratch: this frame's views
    std::uint64_t viewsRevision_ = 1;   // renewed when the number of views changes
    double viewsTravel_ = 0.0;          // the farthest edge moves of each step since, summed
    /// A renderer's last visibility answer, beside it in the list (same index), with copies of
    /// all it rests on: its transform's revision, the two values its box is made of, and the
    /// runtime's activity revision. The visibility step reads only these and the two places they
    /// were copied from for a renderer whose answer stands, which is nearly every renderer of
    /// nearly every tick. Reading the renderer, its component state and its object as well was
    /// about six cache misses a renderer, a third of a "Play 9" tick.
    struct Standing {
        std::uint64_t judgedAgainst = 0;  // the views' revision (0: to be worked out again)
        double holdsUntil = 0.0;          // how far the views may travel before it may change
        std::uint64_t activity = 0;
        const Transform* transform = nullptr;
        std::uint64_t transformRevision = 0;
        const Vec2* box[2] = {nullptr, nullptr};
        Vec2 boxKept[2];
        bool stands(std::uint64_t viewsRevision, double viewsTravel, std::uint64_t activityNow) const;
    };
    std::vector<Standing> standing_;
    long nextSequence_ = 0;
    float screenW_ = 1280.0f;
    float screenH_ = 720.0f;
};

}  // namespace eng
