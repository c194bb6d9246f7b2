#pragma once
// What a solid contact looks like to one of the two objects in it. Built after the physics step
// for each receiver, so the normal always points from the other collider toward the receiver
// (a box standing on flat ground sees (0, 1)).
#include <array>

#include "engine/core/Vec.h"

namespace eng {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;       ///< world position, halfway across the gap between the two skins
    Vec2 normal;      ///< from the other collider toward the receiver
    float separation = 0.0f;  ///< negative when the shapes overlap
};

struct Collision2D {
    static constexpr int kMaxPoints = 2;

    GameObject* gameObject = nullptr;   ///< the other object
    Collider2D* collider = nullptr;     ///< the other object's collider
    Rigidbody2D* rigidbody = nullptr;   ///< the other object's body (null when it is static)
    Collider2D* ownCollider = nullptr;  ///< the receiver's collider in this contact
    int contactCount = 0;               ///< 0 when the contact ends, else 1 or 2
    std::array<ContactPoint2D, kMaxPoints> contacts{};
    /// False when the contact was switched off for this step; a game ignores such contacts.
    bool enabled = true;
    /// The receiver's velocity minus the other's (zero for bodies moved by position).
    Vec2 relativeVelocity;

    const ContactPoint2D& contact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace eng
