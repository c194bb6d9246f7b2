/*
 * Connects a body's plain fields to scene data and to the physics world. The codec turns the body
 * type into text and back, awake() makes the two type fields agree, and effectiveType() gives the
 * type that counts. onEnable() stores the world it registers with, and onDisable() and the
 * destructor report back through that same pointer.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// `out` is written only on success: an unknown name or a number such as 3 reports an error and
// leaves it as it was.
bool FieldCodec<BodyType2D>::read(const Json& j, BodyType2D& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "dynamic") { out = BodyType2D::Dynamic; return true; }
        if (s == "kinematic") { out = BodyType2D::Kinematic; return true; }
        if (s == "static") { out = BodyType2D::Static; return true; }
    } else if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 2) {
            out = static_cast<BodyType2D>(v);
            return true;
        }
    }
    ctx.error("expected a body type (\"dynamic\", \"kinematic\" or \"static\"), got " + eng::jsonExcerpt(j));
    return false;
}

Json FieldCodec<BodyType2D>::write(const BodyType2D& v) {
    switch (v) {
        case BodyType2D::Kinematic: return "kinematic";
        case BodyType2D::Static: return "static";
        case BodyType2D::Dynamic: break;
    }
    return "dynamic";
}

BodyType2D Rigidbody2D::effectiveType() const {
    if (bodyType == BodyType2D::Static) return BodyType2D::Static;
    // Past the static case only the flag counts, so a bodyType of Kinematic with the flag cleared
    // runs as Dynamic.
    return isKinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic;
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

// A body loaded as just "kinematic" would run as Dynamic without the first branch, because
// effectiveType() reads the flag.
void Rigidbody2D::awake() {
    // Scene data may give either form; after this the two agree.
    if (bodyType == BodyType2D::Kinematic) isKinematic = true;
    else if (isKinematic && bodyType == BodyType2D::Dynamic) bodyType = BodyType2D::Kinematic;
}

void Rigidbody2D::onEnable() {
    world_ = runtime().get<PhysicsWorld>();
    if (world_) world_->rigidbodyEnabled(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->rigidbodyDisabled(*this);
}

// onDisable() keeps world_, so a body destroyed while disabled still reaches forget(); one never
// enabled has no world and skips it.
Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->forget(*this);
}

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("isKinematic", &Rigidbody2D::isKinematic)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("fixedRotation", &Rigidbody2D::fixedRotation)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("angularDamping", &Rigidbody2D::angularDamping);
}

}  // namespace eng
