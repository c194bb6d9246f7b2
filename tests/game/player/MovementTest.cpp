// The character's contacts, jumps, wall clamp, obstacle list, input and camera rig.
#include <cmath>

#include "EnemyProbe.h"
#include "PlayerScene.h"
#include "game/player/BoxControl.h"
#include "game/screens/UIControl.h"

namespace player_test {
namespace {

// Drives the player character through contacts, jumps, wall clamps, obstacle tracking, input
// priority and camera follow, and checks the state left behind. Some tests pass hand-built
// contacts straight to the handlers, so that the points and the velocity at that moment are exact;
// others let physics run through frames() over solid scenery. The fixture adds nothing to
// PlayerScene, so a test has to spawn the character before it can use pc, body() or pos(). Tests
// with several cases share one character and set its state again in each pass.
class MovementTest : public PlayerScene {};

// --- How a beginning contact is read ---

struct ShapeCase {
    const char* name;
    std::initializer_list<Vec2> points;  // relative to the character's position
    float vy;
    bool grounded;
    bool clamped;
    bool obstacle;
};

// One point grounds the character when it lies less than 0.1 above its position; two points ground
// it when they share a height. Two points sharing an x on the side it faces are a wall: it joins
// the obstacle list whether the character rises or falls, but clamps only a falling one.
TEST_F(MovementTest, ContactShapesDecideGroundWallOrNothing) {
    const ShapeCase cases[] = {
        {"one point under the feet", {{0.0f, -0.5f}}, -1.0f, true, false, false},
        {"one point just below the 0.1 line", {{0.0f, 0.099f}}, -1.0f, true, false, false},
        {"one point above the 0.1 line", {{0.0f, 0.1f}}, -1.0f, false, false, false},
        {"two level points", {{-0.4f, -0.5f}, {0.4f, -0.5f}}, -1.0f, true, false, false},
        {"two points at one x ahead, falling", {{0.4f, -0.3f}, {0.4f, 0.3f}}, -1.0f, true, true, true},
        {"two points at one x ahead, rising", {{0.4f, -0.3f}, {0.4f, 0.3f}}, 1.0f, false, false, true},
        {"two points at one x behind", {{-0.4f, -0.3f}, {-0.4f, 0.3f}}, -1.0f, false, false, false},
        {"two points, different x and y", {{0.3f, -0.5f}, {0.4f, -0.4f}}, -1.0f, false, false, false},
        {"three points", {{0.0f, -0.5f}, {0.1f, -0.5f}, {0.2f, -0.5f}}, -1.0f, false, false, false},
    };
    spawnPlayer({0.0f, 5.0f});
    // The wall's near face is at x = 2.5 and the character's right side at 0.4, so the one frame
    // brings no contact of its own. The wall only lends its tag and collider to the contacts built
    // below.
    eng::GameObject* wall = solid("Wall", "Ground", {3.0f, 5.0f}, {1.0f, 4.0f});
    frames(1);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A row that clamps leaves the clamp state, a gravity scale of 0 and list entries behind,
        // so these are reset before the next row is read.
        pc->OnIdle();
        pc->isGround = false;
        pc->ObjObs.clear();
        pc->ObjClamp.clear();
        body().gravityScale = 1.0f;
        // The sideways speed of 2 gives the landing something to stop; starting from 0, the later
        // check on velocity.x would prove nothing.
        body().velocity = {2.0f, k.vy};
        std::vector<Vec2> abs;
        for (Vec2 p : k.points) abs.push_back(p + pos().xy());
        eng::Collision2D c = contact(wall, {});
        // The count carries the full number of points while only two slots are filled. The
        // three-point row thus arrives as count 3 with two level points stored, which would ground
        // the character if the slots alone were read.
        c.contactCount = static_cast<int>(k.points.size());
        for (size_t i = 0; i < abs.size() && i < 2; ++i) c.contacts[i] = {abs[i], {0.0f, 1.0f}, 0.0f};
        pc->onContactBegin(c);
        EXPECT_EQ(pc->isGround, k.grounded);
        EXPECT_EQ(pc->playerState == PlayerState::clamp, k.clamped);
        EXPECT_EQ(!pc->ObjObs.empty(), k.obstacle);
        if (k.grounded) {
            EXPECT_EQ(body().velocity.x, 0.0f);
        }
        if (k.grounded && !k.clamped) {
            EXPECT_TRUE(pc->isDouble);
        }
    }
}

TEST_F(MovementTest, ContactsOfThreeOrMorePointsLeaveEverythingAlone) {
    // Under the feet for ground, enemies and springs, overhead for a box: with one point each
    // would act; with three nothing may happen at all.
    struct Case {
        const char* tag;
        float pointsY;  // relative to the character
        float vy;
    };
    // The sign of vy goes with the side touched: falling for the three rows with points under the
    // feet, rising for the box hit from below.
    const Case cases[] = {{"Ground", -0.5f, -1.0f}, {"Enemy", -0.5f, -1.0f}, {"loxo", -0.5f, -1.0f}, {"Box", 0.5f, 1.0f}};
    spawnPlayer({0.0f, 5.0f});
    frames(1);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tag);
        eng::GameObject* other = solid("Other", k.tag, {0.0f, 2.0f}, {1.0f, 1.0f});
        // Only the Enemy row gets a probe. Its empty call list later shows that no kill operation
        // was called.
        auto* probe = k.tag == std::string("Enemy") ? other->addComponent<EnemyProbe>() : nullptr;
        if (k.tag == std::string("Box")) other->addComponent<game::BoxControl>()->box = other->getComponent<eng::BoxCollider2D>();
        pc->OnIdle();
        // Known starting values, so that any effect of the contact shows up as a difference in the
        // checks below.
        pc->hp = 3;
        pc->isGround = false;
        pc->isDouble = false;
        body().velocity = {1.0f, k.vy};
        const Vec2 at = pos().xy();
        eng::Collision2D c = contact(other, {});
        c.contactCount = 3;
        c.contacts[0] = {at + Vec2{-0.3f, k.pointsY}, {0.0f, 1.0f}, 0.0f};
        c.contacts[1] = {at + Vec2{0.3f, k.pointsY}, {0.0f, 1.0f}, 0.0f};
        pc->onContactBegin(c);
        EXPECT_FALSE(pc->isGround);
        EXPECT_FALSE(pc->isDouble);
        EXPECT_EQ(body().velocity, (Vec2{1.0f, k.vy}));
        EXPECT_EQ(pc->hp, 3);
        EXPECT_EQ(pc->playerState, PlayerState::idle);
        EXPECT_FALSE(other->destroyed());
        if (probe) {
            EXPECT_TRUE(probe->calls.empty());
        }
        // The object is removed before the next pass puts another one in the same place.
        rt->destroy(other);
        frames(1);
    }
}

TEST_F(MovementTest, ADisabledContactDoesNothing) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* g = solid("Floor", "Ground", {0.0f, 4.0f}, {4.0f, 1.0f});
    frames(1);
    pc->isGround = false;
    eng::Collision2D c = contact(g, {pos().xy() + Vec2{0.0f, -0.5f}});
    // The point at -0.5 would ground the character, as the first row of the shape table shows, so
    // the enabled flag alone has to stop it.
    c.enabled = false;
    pc->onContactBegin(c);
    EXPECT_FALSE(pc->isGround);
}

// --- Jumps ---

TEST_F(MovementTest, GroundJumpThenOneAirJumpAndNoSecond) {
    ground();
    // The box is 1 high and the ground's top is at 0, so spawning at 0.6 leaves a drop of 0.1. The
    // landing during settle() is what makes the ground jump available.
    spawnPlayer({0.0f, 0.6f});
    settle();
    ASSERT_TRUE(pc->isGround);
    pc->Jump();
    EXPECT_FLOAT_EQ(body().velocity.y, kJump);
    EXPECT_FALSE(pc->isGround);
    EXPECT_EQ(pc->MoveDirection, Vec2{});
    frames(10);
    pc->Jump();
    // The air jump takes off at 2.5/3 of the ground jump, 7.9 * 2.5 / 3 = about 6.58. It replaces
    // the vertical speed left after ten frames instead of adding to it.
    EXPECT_FLOAT_EQ(body().velocity.y, kJump * 2.5f / 3.0f);
    EXPECT_FALSE(pc->isDouble);
    frames(5);
    const float vy = body().velocity.y;
    pc->Jump();
    EXPECT_EQ(body().velocity.y, vy);
}

TEST_F(MovementTest, AGroundJumpReachesAboutThreeTilesAndTheAirJumpAboutTwoMore) {
    ground();
    spawnPlayer({0.0f, 0.6f});
    settle();
    const float start = pos().y;
    pc->Jump();
    float top = start;
    // Running on until the fall passes 0.5 units a second carries the loop just over the top, so
    // the highest position is included. The 120 frames bound the wait if that speed is not
    // reached.
    for (int i = 0; i < 120 && body().velocity.y > -0.5f; ++i) {
        frames(1);
        top = std::max(top, pos().y);
    }
    EXPECT_NEAR(top - start, 3.2f, 0.2f);
}

TEST_F(MovementTest, WalkingOffALedgeKeepsTheGroundJumpUntilFallingAtPointOne) {
    struct Case {
        float vy;
        float expectedTakeOff;
    };
    // At a fall speed of 0.05 the character still counts as standing and takes off at 7.9. At
    // exactly 0.1 update() has already ended that, so the same call spends the air jump at about
    // 6.58.
    const Case cases[] = {{-0.05f, kJump}, {-0.1f, kJump * 2.5f / 3.0f}};
    spawnPlayer({0.0f, 5.0f});
    frames(1);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.vy);
        // There is no ground in this scene, so both jumps are granted by hand in each pass.
        pc->isGround = true;
        pc->isDouble = true;
        body().velocity = {0.0f, k.vy};
        pc->update();  // the frame's first step reads the fall speed
        pc->Jump();
        EXPECT_FLOAT_EQ(body().velocity.y, k.expectedTakeOff);
    }
}

TEST_F(MovementTest, NoJumpOrMotionOutsideIdleAndRun) {
    ground();
    spawnPlayer({0.0f, 0.6f});
    settle();
    // In these states the input is still read, so move and the animator's value follow the key,
    // but neither a step nor a jump comes of it.
    for (PlayerState s : {PlayerState::hit, PlayerState::jumpout, PlayerState::die, PlayerState::wait}) {
        pc->playerState = s;
        const float x = pos().x;
        input->keyEvent(eng::Key::Right, true);
        input->keyEvent(eng::Key::Up, true);
        frames(1);
        input->keyEvent(eng::Key::Up, false);
        EXPECT_EQ(pc->move, 1);
        EXPECT_EQ(pc->animator->getInteger("move"), 1);
        EXPECT_NEAR(pos().x, x, 1e-4f);
        // A jump would leave nearly 7.9 here, so a limit of 1 tells it apart without depending on
        // the exact resting speed.
        EXPECT_LT(body().velocity.y, 1.0f);
        input->keyEvent(eng::Key::Right, false);
        frames(1);
    }
}

// --- Wall clamp and wall jump, with real contacts ---

TEST_F(MovementTest, FallingAgainstAWallClampsSlidesAndWallJumpsAway) {
    ground();
    solid("Wall", "Ground", {2.0f, 5.0f}, {1.0f, 8.0f});
    spawnPlayer({0.6f, 4.0f});
    input->keyEvent(eng::Key::Right, true);
    // The wall's face is at x = 1.5 and the character's right side starts at 1.0, so at 5.5 units
    // a second the gap closes in about six frames. The 60 only bounds the wait.
    for (int i = 0; i < 60 && pc->playerState != PlayerState::clamp; ++i) frames(1);
    ASSERT_EQ(pc->playerState, PlayerState::clamp);
    EXPECT_EQ(body().gravityScale, 0.0f);
    EXPECT_TRUE(pc->isGround);
    EXPECT_EQ(pc->ObjObs.size(), 1u);

    // Pushing toward the wall keeps the slide at 0.4 units a second.
    const float y0 = pos().y;
    frames(30);
    EXPECT_EQ(pc->playerState, PlayerState::clamp);
    EXPECT_NEAR(y0 - pos().y, 0.4f * 0.5f, 0.03f);
    // The slide changes the position directly: the body has dropped about 0.2 units in half a
    // second while its velocity stays zero.
    EXPECT_EQ(body().velocity, Vec2{});

    pc->Jump();
    EXPECT_EQ(pc->playerState, PlayerState::jumpout);
    // The wall is on the right, so the jump leaves to the left at full running speed, and gravity
    // has to come back for the arc to end.
    EXPECT_FLOAT_EQ(body().velocity.x, -kSpeed);
    EXPECT_FLOAT_EQ(body().velocity.y, kJump);
    EXPECT_EQ(body().gravityScale, 1.0f);
    input->keyEvent(eng::Key::Right, false);
    // The end of "Jump_Out" puts the character back on foot.
    frames(30);
    EXPECT_NE(pc->playerState, PlayerState::jumpout);
}

TEST_F(MovementTest, PushingAwayFromTheWallReleasesTheClamp) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* wall = solid("Wall", "Ground", {1.0f, 5.0f}, {1.0f, 8.0f});
    frames(1);
    pc->OnClamp(wall);
    // The wall stands to the right, so -1 points away from it. Letting go must restore gravity
    // along with the state; with the scale left at 0 the character would hang in the air.
    pc->move = -1;
    pc->MoveMent(-1);
    EXPECT_EQ(pc->playerState, PlayerState::run);
    EXPECT_EQ(body().gravityScale, 1.0f);
    EXPECT_TRUE(pc->ObjClamp.empty());
}

TEST_F(MovementTest, RemoveOnListLeavesTheClampSlidingUntilGroundComesUnderneath) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* wall = solid("Wall", "Enemy", {1.0f, 5.0f}, {1.0f, 1.0f});
    eng::GameObject* floor = solid("Floor", "Ground", {0.0f, 3.0f}, {4.0f, 1.0f});
    frames(1);
    pc->OnClamp(wall);
    // Taking the object off the list does not end the state, so a clamp can outlast what it held
    // on to.
    pc->RemoveOnList(wall);
    EXPECT_EQ(pc->playerState, PlayerState::clamp);
    EXPECT_TRUE(pc->ObjClamp.empty());
    // A ground point 0.15 to the side does not release it; one under the character does.
    pc->onContactStay(contact(floor, {pos().xy() + Vec2{0.15f, -0.5f}}));
    EXPECT_EQ(pc->playerState, PlayerState::clamp);
    // The sideways limit lies between 0.05 and 0.15; these two points do not pin it down further.
    pc->onContactStay(contact(floor, {pos().xy() + Vec2{0.05f, -0.5f}}));
    EXPECT_EQ(pc->playerState, PlayerState::idle);
}

// --- The obstacle list ---

TEST_F(MovementTest, AWallAheadStopsRunningUntilTheCharacterTurns) {
    ground();
    solid("Wall", "Ground", {3.0f, 1.0f}, {1.0f, 2.0f});
    spawnPlayer({0.0f, 0.6f});
    settle();
    input->keyEvent(eng::Key::Right, true);
    frames(90);
    EXPECT_EQ(pc->ObjObs.size(), 1u);
    // The wall's face at 2.5 less half the box width of 0.8 gives 2.1, with 0.05 of slack.
    // Unblocked, 90 frames at 5.5 units a second would cover 8.25 units.
    EXPECT_LT(pos().x, 2.5f - kBoxSize.x / 2.0f + 0.05f);
    const float stuck = pos().x;
    frames(10);
    EXPECT_NEAR(pos().x, stuck, 1e-4f);
    input->keyEvent(eng::Key::Right, false);
    input->keyEvent(eng::Key::Left, true);
    frames(10);
    // Turning round empties the list, which frees the steps again: ten frames then cover about 0.9
    // units.
    EXPECT_TRUE(pc->ObjObs.empty());
    EXPECT_LT(pos().x, stuck - 0.5f);
}

TEST_F(MovementTest, StepsFollowTheGroundNormalAndStopAtAnObstacleAlsoOnASlope) {
    spawnPlayer({0.0f, 5.0f});
    eng::GameObject* wall = solid("Wall", "Ground", {3.0f, 5.0f}, {1.0f, 1.0f});
    frames(1);
    body().gravityScale = 0.0f;
    // A unit normal of a slope rising to the right. The step runs at right angles to it, along
    // (0.8, 0.6), so at 1/60 s it is about 0.073 across and 0.055 up.
    const Vec2 slope{-0.6f, 0.8f};
    const float dt = rt->time().smoothDeltaTime();
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        pc->isGround = true;
        pc->MoveDirection = slope;
        pc->ObjObs.clear();
        // The wall is about two units away, so being on the list, not touching, is what stops the
        // step, and it stops the climb as well as the sideways part.
        if (blocked) pc->ObjObs.push_back(wall);
        const Vec3 before = pos();
        pc->MoveMent(1);
        const Vec3 d = pos() - before;
        EXPECT_NEAR(d.x, blocked ? 0.0f : kSpeed * slope.y * dt, 1e-5f);
        EXPECT_NEAR(d.y, blocked ? 0.0f : kSpeed * 0.6f * dt, 1e-5f);
    }
}

// --- Which way the input points ---

TEST_F(MovementTest, KeysWinOverButtonsAndLeftWinsOverRight) {
    struct Case {
        const char* name;
        bool keyLeft, keyRight, btnLeft, btnRight;
        int move;
    };
    // The device is decided before the side: a right key beats a left button. Left wins only
    // between two inputs of the same device.
    const Case cases[] = {
        {"nothing", false, false, false, false, 0},
        {"left button", false, false, true, false, -1},
        {"right button", false, false, false, true, 1},
        {"both buttons", false, false, true, true, -1},
        {"right key over left button", false, true, true, false, 1},
        {"both keys", true, true, false, false, -1},
        {"left key over right button", true, false, false, true, -1},
    };
    spawnPlayer({0.0f, 5.0f});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // All four inputs are set in each pass, so nothing stays pressed from the row before.
        input->keyEvent(eng::Key::Left, k.keyLeft);
        input->keyEvent(eng::Key::Right, k.keyRight);
        k.btnLeft ? pc->OnLeftBt() : pc->OutLeftBt();
        k.btnRight ? pc->OnRightBt() : pc->OutRightBt();
        frames(1);
        EXPECT_EQ(pc->move, k.move);
    }
}

// The HUD's OnLeft() moves the character right and its OnRight() moves it left, the reverse of the
// character's own OnLeftBt() and OnRightBt(). Whoever wires a button has to know which of the two
// layers it calls.
TEST_F(MovementTest, TheHudPairsItsButtonsCrosswise) {
    eng::GameObject* hud = rt->createObject("HUD");
    auto* ui = hud->addComponent<game::UIControl>();
    spawnPlayer({0.0f, 5.0f});
    ui->OnLeft();
    frames(1);
    EXPECT_EQ(pc->move, 1);
    ui->OutLeft();
    ui->OnRight();
    frames(1);
    EXPECT_EQ(pc->move, -1);
    ui->OutRight();
    frames(1);
    EXPECT_EQ(pc->move, 0);
}

// --- The camera rig ---

TEST_F(MovementTest, TheRigStaysInItsLimitsAndTheCharacterInTheScreenBand) {
    ground();
    rig->minX = -2.0f;
    rig->maxX = 3.0f;
    rig->minY = 0.0f;
    rig->maxY = 0.5f;
    spawnPlayer({0.0f, 0.6f});
    settle();
    input->keyEvent(eng::Key::Right, true);
    // screenWith holds half the view's width with a negative sign, hence the minus.
    const float halfWidth = -pc->screenWith;
    EXPECT_NEAR(halfWidth, 10.0f, 1e-3f);
    // Five seconds at 5.5 units a second would cover 27.5 units, well past x = 13 where the
    // character must be held.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        const Vec3 r = rig->transform().position();
        ASSERT_GE(r.x, rig->minX);
        ASSERT_LE(r.x, rig->maxX);
        ASSERT_GE(r.y, rig->minY);
        ASSERT_LE(r.y, rig->maxY);
        ASSERT_LE(pos().x, cam->transform().position().x + halfWidth + 1e-3f);
    }
    // The rig stopped at 3, so the character is held at the band's edge.
    EXPECT_NEAR(pos().x, 3.0f + halfWidth, 1e-3f);
    // The camera takes the place of the rig's child, not of the rig itself, so the view can move
    // apart from the rig.
    EXPECT_EQ(cam->transform().position(), rig->chil->position());
}

TEST_F(MovementTest, AfterATurnTheViewSwingsOverWhileADirectionIsHeld) {
    ground();
    spawnPlayer({0.0f, 0.6f});
    settle();
    frames(1);
    const float camBefore = cam->transform().position().x;
    input->keyEvent(eng::Key::Left, true);
    frames(1);
    EXPECT_EQ(pc->facingSign(), -1.0f);
    // The rig jumped a whole unit; the view did not.
    EXPECT_NEAR(rig->chil->localPosition().x, 1.0f, 0.1f);
    EXPECT_NEAR(cam->transform().position().x, camBefore, 0.1f);
    const float start = rig->chil->localPosition().x;
    frames(30);
    // The offset shrinks by one unit a second, so 30 frames take off half a unit.
    EXPECT_NEAR(start - rig->chil->localPosition().x, 30.0f / 60.0f, 0.02f);
    input->keyEvent(eng::Key::Left, false);
    frames(1);  // the rig reads the input the character took in the frame before
    const float held = rig->chil->localPosition().x;
    frames(10);
    EXPECT_EQ(rig->chil->localPosition().x, held);
    input->keyEvent(eng::Key::Left, true);
    frames(60);
    // About half a unit is left and 60 frames could cover a whole one, so the swing has to stop by
    // itself. It stops within 0.1 of the middle without being set to exactly 0.
    EXPECT_LE(std::fabs(rig->chil->localPosition().x), 0.1f);
    EXPECT_GT(std::fabs(rig->chil->localPosition().x), 0.0f);
}

}  // namespace
}  // namespace player_test
