#pragma once
// A transform places an object in the world: local position, Euler angles (degrees) and scale,
// relative to the parent. Rotation order is z first, then x, then y, so a turn about y by 180
// degrees mirrors the object while its z angle still tilts it in the screen plane.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace eng {

class GameObject;

/// Row-major 3x3 rotation (and scale) matrix.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 operator*(Vec3 v) const;
    Mat3 operator*(const Mat3& o) const;
    static Mat3 fromEuler(Vec3 degrees);
    static Mat3 fromAxisAngle(Vec3 axis, float degrees);
    static Mat3 scale(Vec3 s);
    /// Euler angles (degrees, each in [0, 360)) of a pure rotation.
    Vec3 toEuler() const;
    bool isIdentity() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { assign(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { assign(localEuler_, e); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { assign(localScale_, s); }

    /// Changes whenever this transform's place in the world may have changed: a local value of
    /// it or of an ancestor, or a parent up the chain. No two transforms ever share one. A cache
    /// of world values (a renderer's bounds, a body's pose) keeps the revision it was made at.
    std::uint64_t revision() const { return revision_; }

    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 p);
    /// World Euler angles, each in [0, 360).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    /// World rotation as a matrix (no scale).
    Mat3 rotation() const;
    /// World direction of local +x and +y.
    Vec3 right() const;
    Vec3 up() const;

    /// Point and direction conversions between local and world space (scale included).
    Vec3 transformPoint(Vec3 local) const;
    /// transformPoint of `n` points, the same numbers, with the chain walked once for all.
    void transformPoints(const Vec3* local, Vec3* world, int n) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    /// Rotates the transform about a world point and axis by `degrees`, turning its
    /// orientation with it.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world position and rotation stay as they were.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(const std::string& path) const;

private:
    /// Sets a local value, renewing the revisions when its bits change.
    void assign(Vec3& field, Vec3 value) {
        if (std::memcmp(&field, &value, sizeof value) == 0) return;
        field = value;
        renew();
    }
    /// New revisions for this transform and everything below it.
    void renew();
    Mat3 worldLinear() const;  // rotation and scale of the whole chain
    /// The whole chain's rotation and scale, and the world position of this transform.
    void world(Mat3& linear, Vec3& origin) const;
    void keepWorld(const Mat3& linear, Vec3 origin) const;
    const Mat3& localRotation() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    // Revisions come from one counter of the game thread, so a transform made where a freed one
    // lived never matches what a cache kept of the old one.
    static inline std::uint64_t lastRevision_ = 0;
    std::uint64_t revision_ = ++lastRevision_;
    // The rotation matrix of `rotationFor_`, the local angles it was last made from.
    mutable Vec3 rotationFor_{};
    mutable Mat3 rotation_{};
    // The whole chain's linear part and the world position, as world() last worked them out,
    // kept for the revision they were made at: positions are asked several times a tick of
    // objects that have not moved since (a probe, a pivot, a camera's target).
    mutable std::uint64_t worldFor_ = 0;
    mutable Mat3 worldLinear_{};
    mutable Vec3 worldOrigin_{};
};

}  // namespace eng
