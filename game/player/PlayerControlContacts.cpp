// The character's solid contacts: ground and walls, enemies, boxes from below and springs when
// a contact begins; death boxes, the win object and held ground while it lasts.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Tags.h"
#include "game/player/ContactShape.h"
#include "game/player/PlayerControl.h"
#include "game/services/AudioControl.h"

namespace game {

using namespace PlayerTuning;

namespace {

bool onFoot(PlayerState s) { return s == PlayerState::idle || s == PlayerState::run; }
}  // namespace

void PlayerControl::onContactBegin(const eng::Collision2D& c) {
    if (!c.enabled || !c.gameObject) return;
    const ContactShape shape(c);
    if (!shape.handled()) return;
    eng::GameObject* other = c.gameObject;
    const eng::Vec3 me = transform().position();
    const float vy = rb2d ? rb2d->velocity.y : 0.0f;

    // 1. Ground and walls.
    if (shape.level()) {
        if (shape.p0.y < me.y + kFootHeight) {
            if (rb2d) rb2d->velocity.x = 0.0f;
            setGround(true);
            isDouble = true;
            MoveDirection = shape.normal0;
            if (std::fabs(me.x - shape.p0.x) <= kUnderFeetX) OutClamp();
        }
    } else if (shape.faceAhead(me.x, facingSign())) {
        if (onFoot(playerState) && !isGround && vy < 0.0f) {
            if (rb2d) rb2d->velocity.x = 0.0f;
            if (CheckOnClamp(other)) OnClamp(other);
            setGround(true);
            isDouble = true;
        }
        if (playerState != PlayerState::jumpout) addObstacle(other);
    }

    // 2. Enemies: a stomp, or a hurt.
    if (other->tag == Tags::kEnemy) touchEnemy(c);

    // 3. A box butted from below.
    if (other->tag == Tags::kBox) {
        const bool fromBelow =
            (shape.count == 1 && vy >= kHeadButtFallSpeed && shape.p0.y > me.y + kFootHeight) ||
            (shape.count == 2 && vy >= 0.0f && shape.p0.y > me.y + kFootHeight &&
             shape.p0.y == shape.p1.y);
        if (fromBelow && (onFoot(playerState) || playerState == PlayerState::jumpout)) {
            if (rb2d) rb2d->velocity = {};
            breakBox(*other);
        }
    }

    // 4. A spring: after the landing above, in the same contact.
    if (other->tag == Tags::kSpring && shape.level() && vy <= kSettledRiseSpeed &&
        shape.p0.y < me.y + kFootReach && playerState != PlayerState::die) {
        setGround(false);
        if (rb2d) rb2d->velocity = {0.0f, hightJump * kSpringShare};
        if (AudioControl::Instance) AudioControl::Instance->Jump();
        if (auto* springAnim = other->getComponent<eng::Animator>()) springAnim->play("spring", 0, 0.0f);
        isDouble = true;
    }
}

void PlayerControl::onContactStay(const eng::Collision2D& c) {
    if (!c.gameObject) return;
    eng::GameObject* other = c.gameObject;
    if (other->tag == Tags::kDeathBox) {
        takeDeathBox();
        // After the last heart the character is gone: nothing more of this contact.
        if (!gameObject().activeInHierarchy()) return;
    }
    if (other->tag == Tags::kGoal) WinLevel();

    const float vy = rb2d ? rb2d->velocity.y : 0.0f;
    if (!(vy < kSettledRiseSpeed) || !c.enabled) return;
    const ContactShape shape(c);
    const eng::Vec3 me = transform().position();
    if (shape.level()) {
        if (shape.p0.y < me.y + kFootReach) {
            setGround(true);
            isDouble = true;
            MoveDirection = shape.normal0;
            // Friction cannot hold a body on a steep slope: gravity drags it down the surface
            // until it counts as falling and walks into the slope instead of up it. On foot,
            // the character stays where its steps put it, as on flat ground.
            if (onFoot(playerState) && std::fabs(shape.normal0.x) > kSlopeNormalX && rb2d) rb2d->velocity = {};
            if (std::fabs(me.x - shape.p0.x) <= kUnderFeetX) OutClamp();
        }
    } else if (shape.faceAhead(me.x, facingSign())) {
        if (onFoot(playerState) && !isGround && vy < 0.0f) {
            if (CheckOnClamp(other)) OnClamp(other);
            setGround(true);
            isDouble = true;
        }
        if (playerState != PlayerState::jumpout) addObstacle(other);
    }
}

void PlayerControl::onContactEnd(const eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject;
    if (!other) return;
    if (!CheckOnClamp(other)) OutClamp(other);
    std::erase(ObjObs, other);
}

}  // namespace game
