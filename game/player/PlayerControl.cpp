// The character's life cycle, input, movement step, jumps and wall clamp. Contacts, damage,
// pickups and the level's end live in the PlayerControl*.cpp files next to this one.
#include "game/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/PreferencesStore.h"
#include "game/player/CameraControl.h"
#include "game/player/TxtScoreControl.h"
#include "game/screens/GameSettings.h"
#include "game/screens/OutfitSkin.h"
#include "game/screens/SavedState.h"
#include "game/services/AudioControl.h"

namespace game {

using namespace PlayerTuning;

void PlayerControl::describe(eng::TypeBuilder<PlayerControl>& t) {
    t.field("box", &PlayerControl::box)
        .field("countBl", &PlayerControl::countBl)
        .field("move", &PlayerControl::move)
        .field("MoveDirection", &PlayerControl::MoveDirection)
        .field("checkpointPos", &PlayerControl::checkpointPos)
        .field("isGround", &PlayerControl::isGround)
        .field("isDouble", &PlayerControl::isDouble)
        .field("isHit", &PlayerControl::isHit)
        .field("isHS", &PlayerControl::isHS)
        .field("speed", &PlayerControl::speed)
        .field("hightJump", &PlayerControl::hightJump)
        .field("PosAttack", &PlayerControl::PosAttack)
        .field("canvasScore", &PlayerControl::canvasScore)
        .field("bl", &PlayerControl::bl)
        .field("coinEff", &PlayerControl::coinEff)
        .field("fxCheckpoint", &PlayerControl::fxCheckpoint)
        .field("txtCheckpoint", &PlayerControl::txtCheckpoint)
        .field("txtScore", &PlayerControl::txtScore)
        .field("hp", &PlayerControl::hp)
        .field("coinLocal", &PlayerControl::coinLocal)
        .field("_skin", &PlayerControl::_skin)
        .field("playerState", &PlayerControl::playerState)
        .reference(&PlayerControl::ObjClamp)
        .reference(&PlayerControl::ObjObs)
        .reference(&PlayerControl::listTextScore)
        .op("OnLeftBt", &PlayerControl::OnLeftBt)
        .op("OutLeftBt", &PlayerControl::OutLeftBt)
        .op("OnRightBt", &PlayerControl::OnRightBt)
        .op("OutRightBt", &PlayerControl::OutRightBt)
        .op("Jump", &PlayerControl::Jump)
        .op("CallBullet", &PlayerControl::CallBullet)
        .op("OnIdle", &PlayerControl::OnIdle)
        .op("OnRun", &PlayerControl::OnRun)
        .op("OnJump", &PlayerControl::OnJump)
        .op("OutJumpOut", &PlayerControl::OutJumpOut)
        .op("Load_skin", &PlayerControl::Load_skin)
        .op("Hit", &PlayerControl::Hit)
        .op("OutHit", &PlayerControl::OutHit)
        .op("CountDownHit", &PlayerControl::CountDownHit)
        .op("GoToCheckPoint", &PlayerControl::GoToCheckPoint)
        .op("HSFun", &PlayerControl::HSFun)
        .op("CloseHS", &PlayerControl::CloseHS);
}

// --- Life cycle ---

void PlayerControl::awake() {
    slot_.claim(this);
    Load_skin();
    rb2d = gameObject().getComponent<eng::Rigidbody2D>();
    animator = gameObject().getComponent<eng::Animator>();
    ren = gameObject().getComponent<eng::Renderer>();
    // Without a store `data` keeps the value it already had.
    if (auto* store = runtime().get<eng::PreferencesStore>())
        data = loadLevelRecord(*store, readInt(*store, SaveKeys::kSelectLevel));
    isHS = false;
    // The player's own keys for the four controls (the rules' arrows and Space among them).
    if (auto* in = runtime().get<eng::Input>()) {
        // Without a store the default settings still apply their keys, so the controls work either
        // way.
        const auto* store = runtime().get<eng::PreferencesStore>();
        (store ? GameSettings::load(*store) : GameSettings{}).applyKeys(*in);
    }
}

void PlayerControl::start() {
    countBl = kStartBullets;
    // The spawn point serves as the checkpoint position until another one is stored.
    checkpointPos = transform().position().xy();
    hp = kStartHearts;
    ObjClamp.clear();
    ObjObs.clear();
    auto* store = runtime().get<eng::PreferencesStore>();
    // The saved total goes through Coin(). coinLocal is zeroed after that call, so this run's own
    // count starts at 0 whatever the total is.
    Coin(store ? readInt(*store, SaveKeys::kCoin) : 0);
    coinLocal = 0;
    lasPos = transform().position().xy();
    // Kept relative to the camera: the band is camera x +/- this, wherever the camera starts.
    if (eng::Camera* cam = eng::Camera::main(runtime()))
        screenWith = cam->screenToWorld({0.0f, 0.0f}).x - cam->transform().position().x;
    listTextScore.clear();
    runtime().time().setTargetFrameRate(kLevelFrameRate);
}

void PlayerControl::Load_skin() {
    auto* store = runtime().get<eng::PreferencesStore>();
    if (!_skin || !store) return;
    // When no skin name comes back for the stored player number, the skeleton keeps the skin it
    // has.
    if (auto name = skinForPlayer(readInt(*store, SaveKeys::kPlayer))) _skin->setSkin(*name);
}

// Settles the direction first, then the jump and the shot, and moves last. A jump has therefore
// already cleared isGround when MoveMent() picks between the ground step and the air step.
void PlayerControl::update() {
    // Falling fast enough counts as having left the ground, even if no contact has reported it.
    if (rb2d && rb2d->velocity.y <= kLeftGroundFallSpeed) setGround(false);
    const eng::Input* in = runtime().get<eng::Input>();
    bool keyLeft = in && in->action(kLeftAction);
    bool keyRight = in && in->action(kRightAction);
    // Keys win over buttons, and left wins over right in both.
    if (keyLeft) move = -1;
    else if (keyRight) move = 1;
    else if (isLeft) move = -1;
    else if (isRight) move = 1;
    else move = 0;
    if (in && in->actionDown(kJumpAction)) Jump();
    if (in && in->actionDown(kFireAction)) CallBullet();
    MoveMent(move);
}

// --- Movement step ---

float PlayerControl::facingSign() const { return transform().right().x < 0.0f ? -1.0f : 1.0f; }

// Places the rig from the character's position, its facing and the camera's x. The camera itself
// is not moved here; MoveMent() does that at its end.
void PlayerControl::placeRig(float cameraX, float facing) {
    CameraControl* rig = CameraControl::Instance;
    if (!rig) return;
    eng::Vec3 me = transform().position();
    // screenWith is the left screen edge relative to the camera, so it is negative and the sum is
    // the lower bound. With the camera at 10 and the edge at 2 it is -8, and the band runs from 2
    // to 18.
    float px = eng::clampf(me.x, cameraX + screenWith, cameraX - screenWith);
    eng::Vec3 r = rig->transform().position();
    float rx = eng::clampf(px + kLookAhead * facing, rig->minX, rig->maxX);
    // The rig's height changes only when the character leaves the dead zone. With a zone of 1,
    // say, a rig at 3 and a character at 5, the rig moves to 4; at 4.5 it would stay.
    float ry = eng::clampf(r.y, me.y - kVerticalDeadZone, me.y + kVerticalDeadZone);
    // The level's limits come last, so they win over the dead zone.
    ry = eng::clampf(ry, rig->minY, rig->maxY);
    rig->transform().setPosition({rx, ry, r.z});
}

// One frame of movement: place the rig, turn, step or slide, feed the animator, then keep the
// character in view and move the camera. States other than idle, run and clamp neither turn nor
// step here.
void PlayerControl::MoveMent(int _move) {
    const float dt = time().smoothDeltaTime();
    eng::Camera* cam = eng::Camera::main(runtime());
    // Where the previous frame left the camera: the band and the rig are placed against it.
    const float cameraX = cam ? cam->transform().position().x : transform().position().x;

    // Keeps the position from before this frame's step.
    lasPos = transform().position().xy();
    placeRig(cameraX, facingSign());

    if (playerState == PlayerState::idle || playerState == PlayerState::run) {
        bool turned = false;
        // Turns only when the direction is against the current facing, so the view correction
        // below happens once per turn and not on each frame the key is held.
        if (_move < 0 && facingSign() > 0.0f) {
            transform().setEulerAngles({0.0f, kFacingLeftYaw, 0.0f});
            eng::logLine("z111");
            turned = true;
        } else if (_move > 0 && facingSign() < 0.0f) {
            transform().setEulerAngles({0.0f, 0.0f, 0.0f});
            eng::logLine("z222");
            turned = true;
        }
        if (turned) {
            // The look-ahead has changed sides with the turn, so the rig is placed a second time.
            // `chil` has to be set after this, because moving its parent would carry it along.
            placeRig(cameraX, facingSign());
            // The rig jumped to the other side; keep the view still and let the rig ease it over.
            if (CameraControl::Instance && CameraControl::Instance->chil && cam)
                CameraControl::Instance->chil->setPosition(cam->transform().position());
        }
        const float facing = facingSign();
        const float myX = transform().position().x;
        // Runs backwards, so an erase does not shift entries still to be visited. Entries are used
        // without a null test: an object must leave the list before it goes.
        for (size_t i = ObjObs.size(); i-- > 0;) {
            eng::GameObject* wall = ObjObs[i];
            // Drops walls behind the character. Facing right at x 5, a wall at 3 gives -2 and is
            // forgotten, one at 7 gives 2 and stays. As this follows the turn, turning away from a
            // wall frees the step in the same frame.
            if ((wall->transform().position().x - myX) * facing < 0.0f)
                ObjObs.erase(ObjObs.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // A single remaining obstacle stops the whole step, up a slope as well.
        if (ObjObs.empty()) {
            float v = speed * static_cast<float>(_move);
            // On the ground MoveDirection is used like a surface normal, and the step runs at a
            // right angle to it. With v 5, (0, 1) gives (5, 0) and (-0.6, 0.8) gives (4, 3), a
            // climb at the same speed. A zero MoveDirection gives no step on the ground.
            eng::Vec2 stepDir = isGround ? eng::Vec2{v * MoveDirection.y, -v * MoveDirection.x}
                                         : eng::Vec2{v, 0.0f};
            transform().translate(eng::Vec3{stepDir * dt});
        }
    } else if (playerState == PlayerState::clamp) {
        // The quotient is negative when the held direction points away from the wall: facing 1
        // with move -1 gives -1. Testing for 0 first keeps the division valid.
        if (move != 0 && facingSign() / static_cast<float>(move) < 0.0f) OutClamp();
        // Asked again because OutClamp() normally changes the state; the slide must not run in the
        // frame that lets go.
        if (playerState == PlayerState::clamp) {
            transform().translate({0.0f, -kWallSlideSpeed * dt, 0.0f});
            // Clearing the velocity keeps the slide at its constant speed.
            if (rb2d) rb2d->velocity = {};
        }
    }

    if (animator) {
        animator->setInteger("move", _move);
        animator->setFloat("velocity", rb2d ? rb2d->velocity.y : 0.0f);
    }
    // The rig was placed before the step, so the camera follows the position the character had
    // when the frame began. The character is held inside the band around the old camera x.
    if (cam) {
        eng::Vec3 p = transform().position();
        p.x = eng::clampf(p.x, cameraX + screenWith, cameraX - screenWith);
        transform().setPosition(p);
        if (CameraControl::Instance && CameraControl::Instance->chil)
            cam->transform().setPosition(CameraControl::Instance->chil->position());
    }
}

// --- Jumps ---

void PlayerControl::Jump() {
    // Sets the velocity instead of adding to it, so an air jump rises equally high however fast
    // the character was falling.
    auto takeOff = [this](float vx, float vy) {
        setGround(false);
        if (rb2d) rb2d->velocity = {vx, vy};
        if (AudioControl::Instance) AudioControl::Instance->Jump();
    };
    if (playerState == PlayerState::idle || playerState == PlayerState::run) {
        if (isGround) {
            takeOff(0.0f, hightJump);
        } else if (isDouble) {
            // Spends the air jump. A jump from the ground leaves isDouble as it is, so one can
            // follow it.
            isDouble = false;
            takeOff(0.0f, hightJump * kAirJumpShare);
            if (animator) animator->play("Jump_Double");
        }
        // Forgets the ground direction, also when no jump was left to make.
        MoveDirection = {};
    } else if (playerState == PlayerState::clamp) {
        // Must come before the state changes: OutClamp() returns at once outside `clamp`, and
        // gravity would stay off. It picks idle or run, which the next line replaces.
        OutClamp();
        playerState = PlayerState::jumpout;
        play("Jump_Out");
        // Still facing the wall: the push is away from it.
        const float away = -facingSign() * speed;
        // With neither ground nor an air jump left, the character still lets go of the wall, but
        // gets no push.
        if (isGround) {
            takeOff(away, hightJump);
        } else if (isDouble) {
            isDouble = false;
            if (animator) animator->play("Jump_Double");
            takeOff(away, hightJump * kAirJumpShare);
        }
        MoveDirection = {};
    }
}

// --- States ---

void PlayerControl::OnRun() {
    // A won run ends in `die`: no animation event brings the character back on foot.
    if (won_) return;
    playerState = PlayerState::run;
    // Walking moves the position directly, so a sideways velocity left from a wall jump would add
    // to it.
    if (rb2d) rb2d->velocity.x = 0.0f;
}

void PlayerControl::OnIdle() {
    if (won_) return;
    playerState = PlayerState::idle;
    if (rb2d) rb2d->velocity.x = 0.0f;
}

// Chooses the state from the held direction and leaves the clip alone; landOrFall() makes the same
// choice and also plays one.
void PlayerControl::OnJump() {
    if (move != 0) OnRun();
    else OnIdle();
}

// Goes back to run or idle and picks the clip. Without `keepAirClip` the ground clip plays even in
// the air; with it, an airborne character gets the rising or falling clip by its vertical speed, a
// speed of 0 counting as falling.
void PlayerControl::landOrFall(bool keepAirClip, bool airClipAtEnd) {
    if (won_) return;
    if (move != 0) OnRun();
    else OnIdle();
    if (isGround || !keepAirClip) {
        play(move != 0 ? "Run" : "Idle");
        return;
    }
    const char* air = rb2d && rb2d->velocity.y > 0.0f ? "Jump_Up" : "Jump_Down";
    // The last argument is the clip's start as a share of its length: 1 shows the end pose, 0
    // plays it from the beginning.
    if (animator) animator->play(air, 0, airClipAtEnd ? 1.0f : 0.0f);
}

// Starts the air clip at its end, so the wall jump does not show a second take-off.
void PlayerControl::OutJumpOut() { landOrFall(true, true); }

bool PlayerControl::CheckOnClamp(eng::GameObject* obj) const {
    // True means that `obj` is not yet in the list, not that the character hangs on it.
    return std::find(ObjClamp.begin(), ObjClamp.end(), obj) == ObjClamp.end();
}

// Adds `obj` without looking for a duplicate; CheckOnClamp() answers that beforehand. With gravity
// off, only the slide in MoveMent() lowers the character.
void PlayerControl::OnClamp(eng::GameObject* obj) {
    ObjClamp.push_back(obj);
    playerState = PlayerState::clamp;
    if (rb2d) {
        rb2d->velocity = {};
        rb2d->gravityScale = 0.0f;
    }
    play("Clamp");
}

// With an object, lets go only when the last held wall is gone: of two stacked walls, losing one
// leaves the clamp in place. Without an object it lets go of them all.
void PlayerControl::OutClamp(eng::GameObject* obj) {
    if (playerState != PlayerState::clamp) return;
    if (obj) {
        std::erase(ObjClamp, obj);
        if (!ObjClamp.empty()) return;
    }
    landOrFall(false, false);
    ObjClamp.clear();
    // Gravity returns to a fixed 1, not to a value remembered from before the clamp.
    if (rb2d) rb2d->gravityScale = 1.0f;
}

// Undoes the list and the gravity of a clamp but leaves playerState and the clip alone, so the
// caller decides what state follows.
void PlayerControl::forgetClamp() {
    if (playerState != PlayerState::clamp && ObjClamp.empty()) return;
    ObjClamp.clear();
    if (rb2d) rb2d->gravityScale = 1.0f;
}

// Compares pointers only and does not touch the object. The state and gravity stay as they are,
// even if the last held wall leaves the list here.
void PlayerControl::RemoveOnList(eng::GameObject* a) {
    std::erase(ObjClamp, a);
    std::erase(ObjObs, a);
}

void PlayerControl::addObstacle(eng::GameObject* obj) {
    // Keeps entries unique, so repeated contacts with one wall do not make the list grow.
    if (std::find(ObjObs.begin(), ObjObs.end(), obj) == ObjObs.end()) ObjObs.push_back(obj);
}

// --- Small helpers ---

void PlayerControl::setGround(bool on) {
    // Flag and animator parameter change together here; setting isGround alone would leave the
    // animator with the old value.
    isGround = on;
    if (animator) animator->setBool("isGround", on);
}

void PlayerControl::setLayer(const char* name) {
    // An unknown layer name leaves the object on its present layer.
    if (auto layer = runtime().layers().find(name)) gameObject().setLayer(*layer);
}

void PlayerControl::play(const char* state) {
    if (animator) animator->play(state, 0, 0.0f);
}

void PlayerControl::spawnAt(const eng::Template& t, eng::Vec3 pos) {
    if (!t.empty()) runtime().instantiate(t, pos);
}

void PlayerControl::report(eng::Json& out) const {
    // Indexed by the numeric value of PlayerState, so the order must match the enum: 2 reads
    // "run". Values outside 0 to 6 are reported as "?".
    static const char* kStateNames[] = {"wait", "idle", "run", "clamp", "hit", "jumpout", "die"};
    const int s = static_cast<int>(playerState);
    eng::Vec3 p = transform().position();
    // Without a body the velocity is reported as zero; a missing camera or rig becomes a JSON
    // null.
    const eng::Vec2 v = rb2d ? rb2d->velocity : eng::Vec2{};
    auto xy = [](eng::Vec3 q) { return eng::Json::array({q.x, q.y}); };
    const eng::Camera* cam = eng::Camera::main(runtime());
    out["player"] = {
        {"state", s >= 0 && s <= 6 ? kStateNames[s] : "?"},
        {"position", {p.x, p.y}},
        {"velocity", {v.x, v.y}},
        {"facing", facingSign() > 0.0f ? 1 : -1},
        {"invulnerable", isHit},
        // Drawn or not at this moment of a blink; false for a character that shows steadily.
        {"blinking", isHit && ren && !ren->enabled()},
        {"airJumpUsed", !isDouble},
        {"clamped", ObjClamp.size()},
        {"obstacles", ObjObs.size()},
        {"camera", cam ? xy(cam->transform().position()) : eng::Json()},
        {"rig", CameraControl::Instance ? xy(CameraControl::Instance->transform().position()) : eng::Json()},
        {"hp", hp},
        {"bullets", countBl},
        {"coin", coin},
        {"coinLocal", coinLocal},
        {"score", score},
        {"stars", countStar},
        {"isGround", isGround},
        {"won", won_},
        {"lost", lost_},
    };
}

}  // namespace game
