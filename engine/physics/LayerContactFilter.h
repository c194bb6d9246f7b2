#pragma once
// Decides which fixtures may touch from the 32x32 layer matrix of the runtime's LayerTable
// (Box2D's own filter bits are too few for 32 layers). Box2D asks only when a pair first meets,
// so a layer change must refilter the object's fixtures.
#include <box2d/b2_world_callbacks.h>

namespace eng {

class LayerTable;

class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const LayerTable& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool shouldCollide(const b2Fixture* a, const b2Fixture* b) const;

private:
    const LayerTable& layers_;
};

}  // namespace eng
