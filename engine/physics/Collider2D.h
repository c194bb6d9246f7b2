#pragma once
// The base of every collider: a shape on an object, solid or a trigger. A collider belongs to
// the body of the nearest Rigidbody2D on its object or above it; an object with colliders and no
// body anywhere above is static. The shape is rebuilt when its fields, its object's scale or its
// facing (a turn about y mirrors it) change, and contacts go on across such rebuilds.
//
// Contacts and triggers of a collider are reported to the components of its object (and of the
// body's object when that is another one): see PhysicsWorld.h for when.
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Bounds2D.h"

class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
struct PhysicsBody;
class Collider2D;

/// One convex part of a collider as it lives in the physics world.
struct ColliderPiece {
    Collider2D* collider = nullptr;
    int index = 0;
    b2Fixture* fixture = nullptr;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;
    /// Scene data's "enabled": false leaves the collider switched off after loading.
    bool enabledAtLoad = true;

    /// World box around the shape as the physics world has it (its skin not included); before
    /// the collider joins the world, around the shape where its transform puts it.
    Bounds2D bounds() const;
    /// The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider has its shape in the physics world.
    bool inWorld() const { return !pieces_.empty(); }

    /// The outline in the object's own space (offset included) as convex pieces.
    virtual void outline(std::vector<std::vector<Vec2>>& pieces) const = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    ~Collider2D() override;

    static void describe(TypeBuilder<Collider2D>& t);

protected:
    /// The numbers that decide the shape; a change makes the world rebuild it.
    virtual void shapeKey(std::vector<float>& out) const = 0;
    /// Whether shapeKey would write exactly `kept` (the same bits), told without writing it: the
    /// world asks this of every collider before every step, and nearly always the answer is yes.
    virtual bool shapeKeyIs(std::span<const float> kept) const = 0;
    static bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    // A key (builtKey_) holds whether the collider is a trigger, its density, friction and
    // bounciness, then what shapeKey writes, then the six numbers of its map into body space.
    static constexpr std::size_t kBaseKeySize = 4;
    static constexpr std::size_t kMapKeySize = 6;
    /// Whether the fields are, bit for bit, those builtKey_ was written from (its map aside).
    bool fieldsAsBuilt() const {
        const std::vector<float>& k = builtKey_;
        return k.size() >= kBaseKeySize + kMapKeySize && sameBits(k[0], isTrigger ? 1.0f : 0.0f) &&
               sameBits(k[1], density) && sameBits(k[2], friction) && sameBits(k[3], bounciness) &&
               shapeKeyIs(std::span<const float>(k).subspan(kBaseKeySize, k.size() - kBaseKeySize - kMapKeySize));
    }
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    std::vector<std::unique_ptr<ColliderPiece>> pieces_;
    std::uint32_t serial_ = 0;     // stable identity of this collider's contact pairs
    bool pending_ = false;         // waiting to join the world
    std::vector<float> builtKey_;  // shape numbers and body-space map the pieces were built from
    std::vector<float> keyScratch_;
    Affine2 mapToBody_{};               // collider space to body space, as last worked out
    std::uint64_t mapRevision_ = 0;     // the transform's revision it was worked out at
    const PhysicsBody* mapBody_ = nullptr;
    bool builtMapBits_ = false;         // builtKey_ ends with mapToBody_'s very bits
};

}  // namespace eng
