#include "game/enemies/E3Control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Tags.h"

namespace game {

namespace {
/// A wall ahead shows as exactly this many contact points on one vertical line.
constexpr int kWallPoints = 2;
/// Own Euler y of a crawler that faces +x, and the new z of each corner after a swing.
constexpr int kFacingRight = 180;
constexpr int kLeftFace = 90;
constexpr int kUnderside = 180;
constexpr int kRightFace = 270;

/// Whole degrees, halves to the even neighbour, so 89.5 and 90.5 both read as 90.
int wholeDegrees(float degrees) {
    const double d = degrees;
    double r = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);
    return static_cast<int>(r);
}
}  // namespace

// Lives on the object a crawler stands on and tells the crawlers there when that object goes, so
// that no crawler is left holding a pointer to a freed collider.
class E3Control::GroundWatch : public eng::Component {
public:
    std::vector<E3Control*> crawlers;

    void onDestroy() override {
        std::vector<E3Control*> left;
        left.swap(crawlers);
        for (E3Control* c : left) c->groundGone();
    }
};

void E3Control::DoStart() {
    EnemyControl::DoStart();
    standOn(gameObject().getComponent<eng::BoxCollider2D>());
}

void E3Control::DoUpdate() {
    move();
    if (!LastCollider) {
        // What it stood on is gone: it falls with it, tossed to +x (the cause is itself).
        if (!dead()) Die(&transform());
    }
    if (dead()) {
        tiltAlongVelocity();
        return;
    }
    // Out of view it stands, but it still checks its ground, so a broken box is noticed.
    if (enemyState == EnemyState::run) probe();
}

void E3Control::probe() {
    auto* physics = runtime().get<eng::PhysicsWorld>();
    if (!physics || !trs || !ParTrs) return;
    const std::vector<eng::Collider2D*> found = physics->overlapBox(
        trs->position().xy(), {kProbeWidth, kProbeHeight}, ParTrs->eulerAngles().z, kGroundMask);
    if (found.empty()) StartTurn();
    else standOn(found.front());
}

void E3Control::StartTurn() {
    if (!dead()) EndTurn();
}

void E3Control::EndTurn() {
    if (dead()) return;
    EnemyControl::EndTurn();
    // Without the collider there is no corner to land on; the next update kills it anyway.
    if (!LastCollider || !trs || !ParTrs) return;
    eng::Transform& self = transform();
    const bool facesRight = wholeDegrees(self.eulerAngles().y) == kFacingRight;
    // Facing left it walks counter-clockwise round the block, facing right clockwise.
    const eng::Vec3 axis = facesRight ? eng::Vec3{0.0f, 0.0f, -1.0f} : eng::Vec3{0.0f, 0.0f, 1.0f};
    self.rotateAround(ParTrs->position(), axis, kSwing);

    const int z = wholeDegrees(self.eulerAngles().z);
    const eng::Bounds2D b = LastCollider->bounds();
    eng::Vec2 corner;
    switch (z) {
        case kLeftFace:  // down the face it came over the top edge of
            corner = facesRight ? eng::Vec2{b.max.x, b.max.y} : eng::Vec2{b.min.x, b.max.y};
            break;
        case kUnderside:
            corner = facesRight ? eng::Vec2{b.max.x, b.min.y} : eng::Vec2{b.min.x, b.min.y};
            break;
        case kRightFace:
            corner = facesRight ? eng::Vec2{b.min.x, b.min.y} : eng::Vec2{b.max.x, b.min.y};
            break;
        default:  // back on top
            corner = facesRight ? eng::Vec2{b.min.x, b.max.y} : eng::Vec2{b.max.x, b.max.y};
            break;
    }
    const eng::Vec3 p = trs->position();
    self.translate({corner.x - p.x, corner.y - p.y, 0.0f});
}

void E3Control::DoOnCollision(const eng::Collision2D& c) {
    if (c.contactCount != kWallPoints) return;
    const eng::Vec2 p0 = c.contact(0).point;
    const eng::Vec2 p1 = c.contact(1).point;
    if (p0.x != p1.x) return;  // not an upright face
    // The player's contact logic decides what a touch does; the crawler keeps to its block.
    if (c.gameObject && c.gameObject->tag == Tags::kPlayer) return;
    if (dead()) return;
    if (p0.y == p1.y) return;  // one point seen twice, not a face
    if (!ParTrs) return;
    // Ahead means on the side it faces, -right. The product has the sign of the quotient
    // (p0.x - pivot x) / (-right x) and is 0, not infinite, on an upright face, where right x
    // is 0 and no face can lie ahead across its path.
    const float ahead = (p0.x - ParTrs->position().x) * -ParTrs->right().x;
    if (ahead > 0.0f) StartTurn();
}

// --- What it stands on ---

void E3Control::standOn(eng::Collider2D* c) {
    if (c == LastCollider) return;
    LastCollider = c;
    GroundWatch* next = nullptr;
    if (c && &c->gameObject() != &gameObject()) {
        next = c->gameObject().getComponent<GroundWatch>();
        if (!next) next = c->gameObject().addComponent<GroundWatch>();
    }
    if (next == watch_) return;
    if (watch_) std::erase(watch_->crawlers, this);
    watch_ = next;
    if (watch_) watch_->crawlers.push_back(this);
}

void E3Control::groundGone() {
    LastCollider = nullptr;
    watch_ = nullptr;
}

void E3Control::onDestroy() {
    if (watch_) std::erase(watch_->crawlers, this);
    watch_ = nullptr;
}

void E3Control::report(eng::Json& out) const {
    EnemyControl::report(out);
    const eng::Vec3 p = transform().position();
    out["crawler"] = {{"position", {p.x, p.y}},
                      {"face", wholeDegrees(transform().eulerAngles().z)},
                      {"dead", dead()}};
}

void E3Control::describe(eng::TypeBuilder<E3Control>& t) {
    t.inherit<EnemyControl>().field("trs", &E3Control::trs);
}

}  // namespace game
