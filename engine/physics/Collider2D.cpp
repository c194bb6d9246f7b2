/*
 * Ties a collider's life as a component to the physics world and works out its world box. Enabling
 * looks up the world and registers there; disabling and destruction report to that same kept
 * pointer, and do nothing if no world was ever found. The box comes from the built pieces when
 * there are any, else from the outline put through the object's transform.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    bool first = true;
    auto add = [&](Vec2 p) {
        // The first point sets both corners; growing from a default box could wrongly take in the
        // origin.
        if (first) {
            b.min = b.max = p;
            first = false;
            return;
        }
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    };
    if (!pieces_.empty()) {
        // The same arithmetic Box2D and the casts use, so a hit on a face matches these exactly.
        const b2Transform& xf = pieces_.front()->fixture->GetBody()->GetTransform();
        for (const auto& piece : pieces_) {
            // The cast is unchecked, so each piece's fixture must hold a polygon shape.
            const auto* poly = static_cast<const b2PolygonShape*>(piece->fixture->GetShape());
            for (int i = 0; i < poly->m_count; ++i) {
                b2Vec2 w = b2Mul(xf, poly->m_vertices[i]);
                add({w.x, w.y});
            }
        }
        return b;
    }
    std::vector<std::vector<Vec2>> shape;
    outline(shape);
    for (const auto& poly : shape)
        for (Vec2 v : poly) add(transform().transformPoint(Vec3(v)).xy());
    // An outline without points leaves a box of zero size at the object's position.
    if (first) {
        Vec2 p = transform().position().xy();
        b.min = b.max = p;
    }
    return b;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

void Collider2D::awake() {
    if (!enabledAtLoad) setEnabled(false);
}

void Collider2D::onEnable() {
    world_ = runtime().get<PhysicsWorld>();
    if (world_) world_->colliderEnabled(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

Collider2D::~Collider2D() {
    // The derived part is already destroyed here, so forget must not call outline or the shape key
    // methods on this collider.
    if (world_) world_->forget(*this);
}

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("density", &Collider2D::density)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness)
        .field("enabled", &Collider2D::enabledAtLoad);
}

}  // namespace eng
