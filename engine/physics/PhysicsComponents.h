#pragma once
// Registers the physics component kinds under the names scene files use: "Rigidbody2D",
// "BoxCollider2D" and "PolygonCollider2D".
namespace eng {

class Registry;

void registerPhysicsComponents(Registry& registry);

}  // namespace eng
