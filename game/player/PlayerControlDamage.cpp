// What an enemy does to the character and the character to an enemy, hearts, the blink that
// makes the character briefly untouchable, checkpoints, respawns and the continue offer.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRect.h"
#include "game/Tags.h"
#include "game/player/CameraControl.h"
#include "game/player/ContactShape.h"
#include "game/player/PlayerControl.h"
#include "game/services/AudioControl.h"

namespace game {

using namespace PlayerTuning;

// --- Enemies ---

bool PlayerControl::sweepStomps(const eng::Collision2D& c) const {
    auto* world = runtime().get<eng::PhysicsWorld>();
    if (!world || !box || !c.collider) return false;
    const eng::Vec3 me = transform().position();
    // The offset is mirrored only when the character faces exactly the other way.
    const float f = transform().eulerAngles().y == kFacingLeftYaw ? -1.0f : 1.0f;
    const eng::Vec2 enemyPos = c.gameObject->transform().position().xy();
    const float enemyTop = c.collider->bounds().max.y;
    auto sweep = [&](eng::Vec2 from) {
        return world->boxCast(from + box->offset * f, box->size, 0.0f, enemyPos - from);
    };
    auto passes = [&](const eng::RaycastHit2D& hit) {
        return hit && hit.point.y == enemyTop && hit.point.y < me.y + kFootReach;
    };
    const eng::RaycastHit2D a = sweep(lasPos);
    const eng::RaycastHit2D b = sweep(me.xy());
    const float vy = rb2d ? rb2d->velocity.y : 0.0f;
    if (a) {
        if (vy <= kSettledRiseSpeed && passes(a)) return true;
        return passes(b) && vy <= kSettledRiseSpeed;
    }
    return passes(b);
}

void PlayerControl::touchEnemy(const eng::Collision2D& c) {
    // A won run is over: an enemy that walks into the character neither hurts nor dies.
    if (won_) return;
    const ContactShape shape(c);
    const float footY = transform().position().y + kFootReach;
    bool stomp = false;
    if (shape.count == 1) stomp = shape.p0.y < footY;
    else if (shape.count == 2) stomp = (shape.p0.y == shape.p1.y && shape.p0.y < footY) || sweepStomps(c);
    else return;

    if (stomp) {
        enemyStomped(*c.gameObject);
        if (rb2d) rb2d->gravityScale = 1.0f;
        setGround(false);
        isDouble = true;
        // Bounces straight up unless a direction is held; then away from where it faces.
        const float recoil = -facingSign() * speed * static_cast<float>(std::abs(move));
        if (rb2d) rb2d->velocity = {recoil, hightJump * kAirJumpShare};
    } else if (isHit) {
        enemyKilled(*c.gameObject);
    } else {
        Hit();
    }
}

// --- Hearts ---

void PlayerControl::Hit() {
    if (isHit || won_) return;
    isHit = true;
    forgetClamp();
    if (rb2d) rb2d->gravityScale = 1.0f;
    setGround(true);
    isDouble = true;
    setLayer(Layers::kHit);
    if (AudioControl::Instance) AudioControl::Instance->Hit();
    hp -= 1;
    hudHearts(hp);
    if (hp > 0) {
        play("Hit");
        playerState = PlayerState::hit;
        if (rb2d) rb2d->velocity = {-facingSign() * speed, hightJump * kAirJumpShare};
        return;
    }
    playerState = PlayerState::die;
    setLayer(Layers::kDie);
    gameObject().setActive(false);
    outOfHearts();
}

void PlayerControl::outOfHearts() {
    if (isHS) {
        GameOver();
        return;
    }
    isHS = true;
    showContinueOffer(true);
}

void PlayerControl::OutHit() {
    landOrFall(true, false);
    CountDownHit();
}

void PlayerControl::CountDownHit() {
    if (gameObject().activeInHierarchy()) startRoutine(blink());
}

eng::Routine PlayerControl::blink() {
    for (int i = 0; i < kBlinkToggles; ++i) {
        if (ren) ren->setEnabled(i % 2 == 1);
        co_await eng::WaitForSeconds{kBlinkWait};
    }
    if (ren) ren->setEnabled(true);
    // The first blink to end makes the character touchable again, even if another still runs.
    isHit = false;
    // A run won while blinking keeps the layer of a won character.
    if (!won_) setLayer(Layers::kPlayer);
}

void PlayerControl::takeDeathBox() {
    if (won_) return;
    // Two death boxes touched in one physics step are one fall: one heart.
    if (deathBoxThisStep_) return;
    deathBoxThisStep_ = true;
    hp -= 1;
    hudHearts(hp);
    if (hp >= 1) {
        GoToCheckPoint();
        if (AudioControl::Instance) AudioControl::Instance->Hit();
        return;
    }
    playerState = PlayerState::wait;
    setLayer(Layers::kDie);
    gameObject().setActive(false);
    outOfHearts();
}

// --- Checkpoints and respawns ---

void PlayerControl::touchCheckpoint(eng::GameObject& trigger) {
    const eng::Vec3 at = trigger.transform().position();
    runtime().destroy(&trigger);
    checkpointPos = at.xy();
    spawnAt(coinEff, at);
    eng::Transform* hudRoot = hudFirstChild();
    eng::Camera* cam = eng::Camera::main(runtime());
    if (txtCheckpoint.empty() || !hudRoot || !cam) return;
    eng::GameObject* banner = runtime().instantiate(txtCheckpoint, {}, {}, hudRoot);
    if (!banner) return;
    const eng::Vec2 screen = cam->worldToScreen(at);
    banner->transform().setPosition({screen.x, screen.y, 0.0f});
    // UI objects are laid out by their rectangles: pin it at that point of the HUD's panel.
    if (auto* rect = banner->getComponent<eng::UIRect>()) {
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = screen;
    }
}

void PlayerControl::GoToCheckPoint() {
    isHit = true;
    forgetClamp();
    eng::Camera* cam = eng::Camera::main(runtime());
    const float camZ = cam ? cam->transform().position().z : 0.0f;
    const eng::Vec3 at{checkpointPos.x, checkpointPos.y, camZ};
    if (CameraControl::Instance) CameraControl::Instance->transform().setPosition(at);
    if (cam) cam->transform().setPosition(at);
    transform().setPosition({checkpointPos.x, checkpointPos.y, 0.0f});
    if (rb2d) rb2d->gravityScale = 1.0f;
    setGround(true);
    isDouble = true;
    setLayer(Layers::kHit);
    playerState = PlayerState::hit;
    OutHit();
}

void PlayerControl::HSFun() {
    ObjObs.clear();
    hp = 1;
    if (rb2d) rb2d->velocity = {};
    gameObject().setActive(true);
    hudHearts(1);
    GoToCheckPoint();
    showContinueOffer(false);
}

void PlayerControl::CloseHS() {
    isHS = true;
    showContinueOffer(false);
    GameOver();
}

}  // namespace game
