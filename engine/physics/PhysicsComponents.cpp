/*
 * Adds the physics component classes to the given registry; the strings must stay in step with the
 * names written in scene files.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

void registerPhysicsComponents(Registry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace eng
