/*
 * Decides whether two fixtures may touch by following each one's user data to its collider and on
 * to the layer of that collider's object.
 */
#include "engine/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"

namespace eng {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) { return shouldCollide(a, b); }

bool LayerContactFilter::shouldCollide(const b2Fixture* a, const b2Fixture* b) const {
    auto* pa = reinterpret_cast<const ColliderPiece*>(const_cast<b2Fixture*>(a)->GetUserData().pointer);
    auto* pb = reinterpret_cast<const ColliderPiece*>(const_cast<b2Fixture*>(b)->GetUserData().pointer);
    // Without a piece and collider there is no layer to look up, so the pair never touches.
    if (!pa || !pb || !pa->collider || !pb->collider) return false;
    return layers_.collides(pa->collider->gameObject().layer(), pb->collider->gameObject().layer());
}

}  // namespace eng
