#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {


// Exact sine and cosine at multiples of 90 degrees, so a turn to 180 leaves no 1e-8 residue
// in positions and axes (the game compares facing signs and positions exactly).
void sinCos(float degrees, float& s, float& c) {
    if (degrees == 0.0f) {  // most objects are not turned at all
        s = 0;
        c = 1;
        return;
    }
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    if (d == 0.0) { s = 0; c = 1; return; }
    if (d == 90.0) { s = 1; c = 0; return; }
    if (d == 180.0) { s = 0; c = -1; return; }
    if (d == 270.0) { s = -1; c = 0; return; }
    double r = d * kRadiansPerDegree;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
}

float normalizeDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    // Snap float noise so that 179.99999 reads as 180 and -1e-6 as 0.
    double rounded = std::round(d * 10000.0) / 10000.0;
    if (std::fabs(rounded - d) < 1e-4) d = rounded;
    if (d >= 360.0) d -= 360.0;
    return static_cast<float>(d);
}

}  // namespace

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 Mat3::fromEuler(Vec3 e) {
    float sx, cx, sy, cy, sz, cz;
    sinCos(e.x, sx, cx);
    sinCos(e.y, sy, cy);
    sinCos(e.z, sz, cz);
    Mat3 rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    return ry * (rx * rz);
}

Mat3 Mat3::fromAxisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    float s, c;
    sinCos(degrees, s, c);
    float t = 1 - c;
    Mat3 r;
    r.m[0][0] = c + a.x * a.x * t;
    r.m[0][1] = a.x * a.y * t - a.z * s;
    r.m[0][2] = a.x * a.z * t + a.y * s;
    r.m[1][0] = a.y * a.x * t + a.z * s;
    r.m[1][1] = c + a.y * a.y * t;
    r.m[1][2] = a.y * a.z * t - a.x * s;
    r.m[2][0] = a.z * a.x * t - a.y * s;
    r.m[2][1] = a.z * a.y * t + a.x * s;
    r.m[2][2] = c + a.z * a.z * t;
    return r;
}

Mat3 Mat3::scale(Vec3 s) {
    Mat3 r;
    r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
    return r;
}

Vec3 Mat3::toEuler() const {
    // Inverse of fromEuler: m[1][2] = -sin x, m[0][2] / m[2][2] = tan y, m[1][0] / m[1][1] = tan z.
    double sx = -static_cast<double>(m[1][2]);
    sx = std::clamp(sx, -1.0, 1.0);
    double x = std::asin(sx);
    double y, z;
    if (std::cos(x) > 1e-6) {
        y = std::atan2(static_cast<double>(m[0][2]), static_cast<double>(m[2][2]));
        z = std::atan2(static_cast<double>(m[1][0]), static_cast<double>(m[1][1]));
    } else {
        y = std::atan2(-static_cast<double>(m[2][0]), static_cast<double>(m[0][0]));
        z = 0.0;
    }
    return {normalizeDegrees(x * kDegreesPerRadian), normalizeDegrees(y * kDegreesPerRadian),
            normalizeDegrees(z * kDegreesPerRadian)};
}

bool Mat3::isIdentity() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    return true;
}

const Mat3& Transform::localRotation() const {
    // Angles are read far more often than they change; the matrix is kept for the angles it
    // was made from, so a change through any path (setters, the physics) is seen.
    if (!(rotationFor_ == localEuler_)) {
        rotation_ = Mat3::fromEuler(localEuler_);
        rotationFor_ = localEuler_;
    }
    return rotation_;
}

Mat3 Transform::worldLinear() const {
    Mat3 local = localRotation() * Mat3::scale(localScale_);
    return parent_ ? parent_->worldLinear() * local : local;
}

Mat3 Transform::rotation() const {
    const Mat3& local = localRotation();
    return parent_ ? parent_->rotation() * local : local;
}

void Transform::world(Mat3& linear, Vec3& origin) const {
    // One walk down from the top ancestor with the very operations of the definitions (the
    // parent's linear part times the local one; the parent's linear part times the local
    // position plus the parent's origin), so the numbers are the same bit for bit. Asking the
    // parent for both at every level made a point's conversion quadratic in the depth: a third
    // of the visibility step in the busiest level.
    if (worldFor_ == revision_) {
        linear = worldLinear_;
        origin = worldOrigin_;
        return;
    }
    constexpr int kMaxWalk = 32;
    const Transform* chain[kMaxWalk];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        if (n == kMaxWalk) {  // deeper than any scene: the definitions as they stand
            linear = worldLinear();
            origin = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
            keepWorld(linear, origin);
            return;
        }
        chain[n++] = t;
    }
    const Transform* top = chain[n - 1];
    linear = top->localRotation() * Mat3::scale(top->localScale_);
    origin = top->localPosition_;
    for (int i = n - 2; i >= 0; --i) {
        const Transform* t = chain[i];
        origin = linear * t->localPosition_ + origin;
        linear = linear * (t->localRotation() * Mat3::scale(t->localScale_));
    }
    keepWorld(linear, origin);
}

void Transform::keepWorld(const Mat3& linear, Vec3 origin) const {
    worldLinear_ = linear;
    worldOrigin_ = origin;
    worldFor_ = revision_;
}

void Transform::renew() {
    // Pushed down at the change, so that a reader compares one number, not the whole chain.
    revision_ = ++lastRevision_;
    for (Transform* child : children_) child->renew();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Mat3 linear;
    Vec3 origin;
    world(linear, origin);
    return origin;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Mat3 linear;
    Vec3 origin;
    world(linear, origin);
    return linear * local + origin;
}

void Transform::transformPoints(const Vec3* local, Vec3* worldOut, int n) const {
    Mat3 linear;
    Vec3 origin;
    world(linear, origin);
    for (int i = 0; i < n; ++i) worldOut[i] = linear * local[i] + origin;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Rotation is orthonormal; undo it with its transpose, then undo the scale.
    Vec3 d = world - position();
    Mat3 r = rotation();
    Vec3 local{r.m[0][0] * d.x + r.m[1][0] * d.y + r.m[2][0] * d.z,
               r.m[0][1] * d.x + r.m[1][1] * d.y + r.m[2][1] * d.z,
               r.m[0][2] * d.x + r.m[1][2] * d.y + r.m[2][2] * d.z};
    Vec3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->parent_) {
        s.x *= t->localScale_.x;
        s.y *= t->localScale_.y;
        s.z *= t->localScale_.z;
    }
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
            s.z != 0 ? local.z / s.z : 0};
}

void Transform::setPosition(Vec3 p) {
    assign(localPosition_, parent_ ? parent_->inverseTransformPoint(p) : p);
}

Vec3 Transform::eulerAngles() const {
    if (!parent_ || parent_->rotation().isIdentity()) {
        return {normalizeDegrees(localEuler_.x), normalizeDegrees(localEuler_.y),
                normalizeDegrees(localEuler_.z)};
    }
    return rotation().toEuler();
}

void Transform::setEulerAngles(Vec3 e) {
    if (!parent_) {
        assign(localEuler_, e);
        return;
    }
    Mat3 pr = parent_->rotation();
    if (pr.isIdentity()) {
        assign(localEuler_, e);
        return;
    }
    Mat3 prT;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) prT.m[i][j] = pr.m[j][i];
    assign(localEuler_, (prT * Mat3::fromEuler(e)).toEuler());
}

Vec3 Transform::right() const { return rotation() * Vec3{1, 0, 0}; }
Vec3 Transform::up() const { return rotation() * Vec3{0, 1, 0}; }

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Mat3 r = Mat3::fromAxisAngle(axis, degrees);
    setPosition(r * (position() - point) + point);
    setEulerAngles((r * rotation()).toEuler());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    renew();
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
    }
    owner_->hierarchyChanged();
}

Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                        : slash - start);
        if (!part.empty() && part != ".") {
            const Transform* next = nullptr;
            for (Transform* c : cur->children_) {
                if (c->gameObject().name == part) {
                    next = c;
                    break;
                }
            }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

}  // namespace eng
