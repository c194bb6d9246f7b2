#include "game/enemies/EnemyControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/Tags.h"
#include "game/player/PlayerControl.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
/// The number of entries of `LimitX` that switches the patrol limits on.
constexpr std::size_t kLimitCount = 2;
/// A wall ahead shows as exactly this many contact points on one vertical line.
constexpr int kWallPoints = 2;
}  // namespace

// --- Engine hooks ---

void EnemyControl::start() { DoStart(); }
void EnemyControl::update() { DoUpdate(); }
void EnemyControl::onContactBegin(const eng::Collision2D& c) { DoOnCollision(c); }

void EnemyControl::onBecameInvisible() {
    if (dead() && kind_->removeWhenOutOfView) runtime().destroy(&gameObject());
}

// --- Walking and turning ---

void EnemyControl::DoStart() {
    if (!ParTrs) ParTrs = &transform();
}

void EnemyControl::DoUpdate() {
    move();
    if (dead() && kind_->tilt) tiltAlongVelocity();
}

bool EnemyControl::seen() const { return render && render->isVisible(); }

void EnemyControl::move() {
    if (!ParTrs) return;
    if (seen() && enemyState == EnemyState::run)
        ParTrs->translate(ParTrs->right() * (speed * time().smoothDeltaTime()));
    // The clamp holds also out of view: a walker placed beyond its line is pulled onto it.
    if (LimitX.size() != kLimitCount || dead()) return;
    // The level builder refuses a line written right to left; a scene written by hand is read
    // in order, since clamping between reversed limits is undefined.
    const float left = std::min(LimitX[0], LimitX[1]);
    const float right = std::max(LimitX[0], LimitX[1]);
    eng::Vec3 p = ParTrs->position();
    const float clamped = std::clamp(p.x, left, right);
    if (clamped != p.x) {
        // Only a real correction: a rewrite of the same place would teleport the body each frame.
        p.x = clamped;
        ParTrs->setPosition(p);
    }
    const float facing = ParTrs->right().x;  // > 0: faces -x, toward the left limit
    if (p.x <= left && facing > 0.0f) StartTurn();
    else if (p.x >= right && facing < 0.0f) StartTurn();
}

void EnemyControl::StartTurn() {
    if (dead()) return;
    enemyState = EnemyState::turn;
    play("Turn");
    // A stationary enemy keeps its facing; it still goes through the turn to "Run".
    if (speed != 0.0f) flipFacing();
    EndTurn();
}

void EnemyControl::flipFacing() {
    if (!ParTrs) return;
    const float rx = ParTrs->right().x;
    if (rx < 0.0f) ParTrs->setEulerAngles(kFaceLeft);
    else if (rx > 0.0f) ParTrs->setEulerAngles(kFaceRight);
}

float EnemyControl::now() const { return static_cast<float>(time().time()); }

void EnemyControl::EndTurn() {
    if (dead()) return;
    enemyState = EnemyState::run;
    play("Run");
}

void EnemyControl::DoOnCollision(const eng::Collision2D& c) {
    if (c.contactCount != kWallPoints) return;
    const eng::Vec2 p0 = c.contact(0).point;
    const eng::Vec2 p1 = c.contact(1).point;
    if (p0.x != p1.x) return;  // not an upright face
    if (dead()) return;
    if (p0.y == p1.y) return;  // one point seen twice, not a face
    if (!ParTrs) return;
    // Ahead means on the side the enemy faces, -right; the sign of the product is that of the
    // quotient (p0.x - pivot x) / (-right x) without dividing by a zero facing.
    const float ahead = (p0.x - ParTrs->position().x) * -ParTrs->right().x;
    if (ahead > 0.0f) StartTurn();
}

void EnemyControl::play(const std::string& state) {
    if (animator) animator->play(state, 0, 0.0f);
}

void EnemyControl::dest() { runtime().destroy(&gameObject()); }

// --- Killing ---

void EnemyControl::hit(eng::Transform* trs, float) {
    if (kind_->killable) killSequence(trs, kind_->guardHit);
}

void EnemyControl::hitUp(eng::Transform* trs, float) {
    if (kind_->killable) killSequence(trs, kind_->guardHitUp);
}

void EnemyControl::hitBullet(eng::Transform* trs, float) {
    if (kind_->killable) killSequence(trs, false);
}

void EnemyControl::Die(eng::Transform* trs) {
    if (kind_->killable) dieSequence(trs);
    else award();
}

void EnemyControl::award() {
    if (PlayerControl::Instance) PlayerControl::Instance->AddScore(kKillPoints, transform().position());
}

void EnemyControl::killSequence(eng::Transform* trs, bool guarded) {
    PlayerControl* player = PlayerControl::Instance;
    if (guarded && !(player && player->isHit)) {
        if (player) player->Hit();
        return;
    }
    dyingSteps(trs);
    award();
}

void EnemyControl::dieSequence(eng::Transform* trs) {
    award();
    dyingSteps(trs);
    if (kind_->diePoints > kKillPoints) award();
}

void EnemyControl::dyingSteps(eng::Transform* trs) {
    if (kind_->release && rb2d) rb2d->isKinematic = false;
    eng::GameObject* thread = takeThread();
    if (kind_->thread && thread) runtime().destroy(thread);
    enemyState = EnemyState::die;
    if (kind_->lists && PlayerControl::Instance) PlayerControl::Instance->RemoveOnList(&gameObject());
    if (kind_->switchDie) {
        if (animator) animator->play("Die");
    } else {
        play("Die");
    }
    if (auto die = runtime().layers().find(Layers::kDie)) gameObject().setLayer(*die);
    if (kind_->knockBack && rb2d) {
        // Away from the cause; a cause at exactly the enemy's x tosses it to +x.
        const float ownX = transform().position().x;
        const float side = (!trs || ownX >= trs->position().x) ? 1.0f : -1.0f;
        rb2d->velocity = {side * kTossSide, kTossUp};
    }
    if (AudioControl::Instance) AudioControl::Instance->KillEnemy();
}

void EnemyControl::tiltAlongVelocity() {
    if (!rb2d) return;
    const eng::Vec2 v = rb2d->velocity;
    if (v.x == 0.0f && v.y == 0.0f) return;  // no flight to follow
    // Up (0, 1) turned by z degrees points at (-sin z, cos z).
    const float z = std::atan2(-v.x, v.y) * eng::kDegreesPerRadianF;
    transform().setEulerAngles({0.0f, 0.0f, z});
}

void EnemyControl::report(eng::Json& out) const {
    static const char* kStateNames[] = {"idle", "run", "turn", "attack", "hit", "die"};
    const int s = static_cast<int>(enemyState);
    const eng::Vec3 p = transform().position();
    const eng::Vec2 v = rb2d ? rb2d->velocity : eng::Vec2{};
    out["enemy"] = {{"kind", kind_->name},
                    {"position", {p.x, p.y}},
                    {"velocity", {v.x, v.y}},
                    {"state", s >= 0 && s <= 5 ? kStateNames[s] : "?"},
                    {"alive", !dead()}};
}

void EnemyControl::describe(eng::TypeBuilder<EnemyControl>& t) {
    t.field("animator", &EnemyControl::animator)
        .field("rb2d", &EnemyControl::rb2d)
        .field("render", &EnemyControl::render)
        .field("ParTrs", &EnemyControl::ParTrs)
        .field("speed", &EnemyControl::speed)
        .field("LimitX", &EnemyControl::LimitX)
        .field("enemyState", &EnemyControl::enemyState)
        .op("StartTurn", &EnemyControl::StartTurn)
        .op("EndTurn", &EnemyControl::EndTurn)
        .op("dest", &EnemyControl::dest);
}

}  // namespace game
