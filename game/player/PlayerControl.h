#pragma once
// The player character of a level: its state machine, movement and jumps, wall clamp, the
// camera rig's placement, damage and checkpoints, shooting, pickups and score, and the end of
// the level. One per level scene, reached by everyone else through `Instance`.
//
// Horizontal motion is not left to the physics: every frame the character's position moves by
// speed x the smoothed frame time, along the ground's slope when grounded. The body supplies
// gravity, the vertical speed of jumps and falls, and the horizontal speed of knock-backs and
// wall jumps. Walls met head-on go into the obstacle list `ObjObs`, which stops input motion
// while any of them lies ahead.
//
// When the engine calls in:
//   awake           registers Instance, dresses the character, loads the level record
//   start           stock, hearts, checkpoint, balance, score popup pool, 60 frames a second
//   update          buttons and keys -> move, jump, fire; the movement step
//   onContactBegin  ground, walls, enemies (stomp or hurt), boxes from below, springs
//   onContactStay   death boxes, the win object, held ground and walls
//   onContactEnd    leaves clamp and obstacle lists
//   onTriggerEnter  coins, bullet pickups, hurting triggers, checkpoints, hints, stars
// Contacts and triggers come only while the object is active; a dead character is inactive.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerTuning.h"
#include "game/screens/dataLevel.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Renderer;
class Rigidbody2D;
class Skeleton;
}  // namespace eng

namespace game {

class TxtScoreControl;

class PlayerControl : public eng::Component {
public:
    /// Hearts a run starts with, for the screens that show or refill them (PlayerTuning.h has
    /// the character's numbers).
    static constexpr int kStartHearts = PlayerTuning::kStartHearts;
    /// The input actions the keys of the four controls are bound to (GameSettings).
    static constexpr const char* kLeftAction = "left";
    static constexpr const char* kRightAction = "right";
    static constexpr const char* kJumpAction = "jump";
    static constexpr const char* kFireAction = "fire";

    static inline PlayerControl* Instance = nullptr;

    // --- Fields, in the order the scene data lists them ---
    eng::BoxCollider2D* box = nullptr;      ///< scene: the character's collider
    eng::Rigidbody2D* rb2d = nullptr;       ///< found on the object at creation
    eng::Animator* animator = nullptr;      ///< found on the object at creation
    eng::Renderer* ren = nullptr;           ///< found on the object at creation; blinks
    int countBl = 0;                        ///< bullets in stock
    int coin = 0;                           ///< the balance, behind Coin()
    int countStar = 0;                      ///< stars of this level collected, behind CountStar()
    int score = 0;                          ///< this run's score, behind Score()
    int move = 0;                           ///< this frame's input: -1, 0 or +1
    eng::Vec2 MoveDirection;                ///< normal of the ground last stood on
    eng::Vec2 lasPos;                       ///< position at the start of the movement step
    eng::Vec2 checkpointPos;                ///< where a respawn puts the character
    bool isGround = false;
    bool isLeft = false;                    ///< a button for -x is held
    bool isRight = false;                   ///< a button for +x is held
    bool isDouble = false;                  ///< one air jump is left
    bool isHit = false;                     ///< invulnerable while blinking
    bool isHS = false;                      ///< the continue offer was shown in this level
    std::vector<eng::GameObject*> ObjClamp; ///< walls the character clamps to
    std::vector<eng::GameObject*> ObjObs;   ///< walls met head-on
    float speed = 5.5f;                     ///< scene: run speed, units per second
    float hightJump = 7.9f;                 ///< scene: take-off speed of a ground jump
    eng::Transform* PosAttack = nullptr;    ///< scene: bullet muzzle, turns with the character
    eng::Transform* canvasScore = nullptr;  ///< scene: parent of the score popups
    eng::Template bl;                       ///< scene: the player bullet
    eng::Template coinEff;                  ///< scene: pickup sparkle
    eng::Template fxCheckpoint;             ///< scene: star pickup effect
    eng::Template txtCheckpoint;            ///< scene: checkpoint banner
    eng::Template txtScore;                 ///< scene: score popup
    float screenWith = 0.0f;                ///< world x of the screen's left edge at start
    dataLevel data;                         ///< the record of the level being played
    int hp = 0;                             ///< hearts left
    std::vector<TxtScoreControl*> listTextScore;  ///< idle score popups
    int coinLocal = 0;                      ///< coins picked up in this run
    eng::Skeleton* _skin = nullptr;         ///< scene: the character's skeleton
    PlayerState playerState = PlayerState::idle;  ///< scene: the state at level start

    // --- Buttons (the HUD pairs them crosswise; here isLeft always means toward -x) ---
    void OnLeftBt() { isLeft = true; }
    void OutLeftBt() { isLeft = false; }
    void OnRightBt() { isRight = true; }
    void OutRightBt() { isRight = false; }
    void Jump();
    void CallBullet();

    // --- Movement and states ---
    void MoveMent(int _move);
    void OnIdle();
    void OnRun();
    /// Animation event: back on foot, running when a direction is held.
    void OnJump();
    /// Animation event at the end of "Jump_Out".
    void OutJumpOut();
    bool CheckOnClamp(eng::GameObject* obj) const;
    void OnClamp(eng::GameObject* obj);
    /// Releases the clamp; with an object, only once no other clamped wall is left.
    void OutClamp(eng::GameObject* obj = nullptr);
    /// Forgets a wall (an enemy that dies while the character clings to it); the state stays.
    void RemoveOnList(eng::GameObject* a);
    /// Dresses the skeleton in the worn outfit ("Player").
    void Load_skin();
    /// +1 while facing +x, -1 while facing -x.
    float facingSign() const;

    // --- Damage, death and checkpoints ---
    /// Loses a heart unless invulnerable.
    void Hit();
    /// Animation event at the end of "Hit" (also the end of a respawn): on foot, then blink.
    void OutHit();
    /// Starts the blink that ends invulnerability.
    void CountDownHit();
    /// Puts the character back at the last checkpoint, blinking.
    void GoToCheckPoint();
    /// The continue offer was paid for: one heart, back at the checkpoint.
    void HSFun();
    /// The continue offer was declined: the run is lost.
    void CloseHS();

    // --- Pickups and score ---
    int Coin() const { return coin; }
    /// Sets the balance and writes the HUD's coin text (six digits at least).
    void Coin(int v);
    int CountStar() const { return countStar; }
    /// Sets the star count and writes the HUD's star text ("2/3").
    void CountStar(int v);
    int Score() const { return score; }
    /// Sets the score and writes the HUD's score text (five digits at least).
    void Score(int v);
    /// Adds points and shows "+" and the points at `pos`.
    void AddScore(int s, eng::Vec3 pos);
    /// True, and one more star counted, when star `index` is already recorded.
    bool CheckStar(int index);
    /// Records star `index` in the level record (saved only by a win) and counts it.
    void CollectStar(int index);

    // --- The end of the level ---
    /// Saves the balance and shows the game-over popup.
    void GameOver();
    /// The first step of touching the win object saves progress and shows the win popup.
    void WinLevel();

    // --- Engine hooks ---
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override { deathBoxThisStep_ = false; }
    void onContactBegin(const eng::Collision2D& c) override;
    void onContactStay(const eng::Collision2D& c) override;
    void onContactEnd(const eng::Collision2D& c) override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<PlayerControl>& t);

private:
    void setGround(bool on);
    void setLayer(const char* name);
    void play(const char* state);
    /// Back on foot after a clamp, a wall jump or a hit, with the fitting clip.
    void landOrFall(bool keepAirClip, bool airClipAtEnd);
    void placeRig(float cameraX, float facing);
    void touchEnemy(const eng::Collision2D& c);
    bool sweepStomps(const eng::Collision2D& c) const;
    void outOfHearts();
    void takeDeathBox();
    void touchCheckpoint(eng::GameObject& trigger);
    void takeCoin(eng::GameObject& coinObj);
    void takeBulletPickup(eng::GameObject& pickup);
    void takeStar(eng::GameObject& star);
    void showHint(eng::GameObject& hint);
    void spawnAt(const eng::Template& t, eng::Vec3 pos);
    void addObstacle(eng::GameObject* obj);
    eng::Routine blink();
    // What the character asks of the HUD, boxes and enemies (PlayerControlLinks.cpp).
    void hudHearts(int index);
    void hudBullets(int index);
    void hudCoinText(const std::string& text);
    void hudStarText(const std::string& text);
    void hudScoreText(const std::string& text);
    void showContinueOffer(bool on);
    eng::Transform* hudFirstChild() const;
    void breakBox(eng::GameObject& boxObject);
    void enemyStomped(eng::GameObject& enemy);
    void enemyKilled(eng::GameObject& enemy);

    /// A hit or a respawn ends a wall clamp: the wall is forgotten, so a later touch of it
    /// clamps afresh instead of counting as ground.
    void forgetClamp();

    bool won_ = false;   // the win has been saved (also when the scene has no win popup)
    bool lost_ = false;  // the run ended in a game over
    bool deathBoxThisStep_ = false;  // a death box already cost a heart in this physics step
    eng::InstanceSlot<PlayerControl> slot_{Instance};
};

}  // namespace game
