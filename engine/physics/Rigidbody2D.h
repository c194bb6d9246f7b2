#pragma once
// The physics body of an object. Its public fields are the body's description: scene data fills
// them, and code may change them at any time. The physics module pushes changed fields to the
// body before each step and reads the velocity back after it, so `velocity` always holds the
// body's velocity as of the last step (or what code has set since).
//
// `isKinematic` and `bodyType` describe one thing: clearing `isKinematic` makes a kinematic body
// dynamic, setting it makes a dynamic body kinematic, and a static body ignores it.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Scene data names body types "dynamic", "kinematic" or "static" (or 0, 1, 2).
template <>
struct FieldCodec<BodyType2D> {
    static bool read(const Json& j, BodyType2D& out, LoadContext& ctx);
    static Json write(const BodyType2D& v);
};

class Rigidbody2D : public Component {
public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    bool isKinematic = false;
    Vec2 velocity;
    float angularVelocity = 0.0f;  ///< degrees per second
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    /// Mass in kilograms; 0 takes it from the colliders' area and density.
    float mass = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;

    /// The type the body runs as, after `isKinematic` is taken into account.
    BodyType2D effectiveType() const;
    /// Wakes a sleeping body (bodies moved by code are woken by the physics module itself).
    void wakeUp();
    bool isAwake() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    ~Rigidbody2D() override;

    static void describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    /// The description as last given to the body, to tell what code changed since.
    struct Applied {
        BodyType2D bodyType = BodyType2D::Dynamic;
        bool isKinematic = false;
        Vec2 velocity;
        float angularVelocity = 0.0f;
        float gravityScale = 1.0f;
        bool fixedRotation = false;
        float mass = 0.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        /// Whether the body's fields still read as given (compared as the world compares them).
        bool describes(const Rigidbody2D& rb) const {
            return rb.bodyType == bodyType && rb.isKinematic == isKinematic && rb.velocity == velocity &&
                   rb.angularVelocity == angularVelocity && rb.gravityScale == gravityScale &&
                   rb.fixedRotation == fixedRotation && rb.mass == mass && rb.linearDamping == linearDamping &&
                   rb.angularDamping == angularDamping;
        }
    };
    Applied applied_;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace eng
