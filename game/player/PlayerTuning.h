#pragma once
// Every tuning number of the character in one place, with what it means. Speeds are in world
// units (about metres) per second, heights in units above the character's position (its feet),
// times in game seconds. The run speed and the jump's take-off speed are scene fields of
// PlayerControl (`speed`, `hightJump`), so levels may set them; what is here is the same in every
// level. Tests and the level replays depend on these values: a change is a change of the game.

namespace game::PlayerTuning {

// --- A run ---
/// Hearts a run starts with.
inline constexpr int kStartHearts = 3;
/// Bullets a run starts with.
inline constexpr int kStartBullets = 3;
/// The level asks for this many frames a second.
inline constexpr int kLevelFrameRate = 60;

// --- Jumps ---
/// An air jump, a wall jump without ground, a knock-back and a stomp recoil rise at this share
/// of a ground jump's take-off speed.
inline constexpr float kAirJumpShare = 2.5f / 3.0f;
/// A spring throws the character up at this multiple of a ground jump.
inline constexpr float kSpringShare = 1.5f;
/// Falling at least this fast means the character has left the ground, so walking off a ledge
/// still allows a ground jump for a moment.
inline constexpr float kLeftGroundFallSpeed = -0.1f;
/// A clamped character slides down the wall at this speed.
inline constexpr float kWallSlideSpeed = 0.4f;

// --- Feet and what they touch ---
/// A contact point lower than this is under the character's feet.
inline constexpr float kFootHeight = 0.1f;
/// Feet reach a little higher for held ground, springs and stomps.
inline constexpr float kFootReach = 0.145f;
/// Springs, held ground and stomps work only while rising slower than this.
inline constexpr float kSettledRiseSpeed = 0.1f;
/// A box is butted from below while rising, or falling slower than this (one point).
inline constexpr float kHeadButtFallSpeed = -0.2f;
/// |x| within which a ground point releases a clamp: the character stands on it, not beside it.
inline constexpr float kUnderFeetX = 0.1f;
/// Ground whose normal leans at least this far from straight up (x of the unit normal) is a
/// slope, not flat ground with rounding in its normal.
inline constexpr float kSlopeNormalX = 0.01f;

// --- Facing and the camera rig ---
/// The turn about y that faces the character toward -x.
inline constexpr float kFacingLeftYaw = 180.0f;
/// How far ahead of the character, in the facing direction, the rig stands.
inline constexpr float kLookAhead = 0.5f;
/// Half the height of the band the character moves in before the rig follows vertically.
inline constexpr float kVerticalDeadZone = 0.15f;

// --- Hurt ---
/// The blink after a hit: this many toggles of the renderer, each followed by kBlinkWait
/// (1.2 s in all); the character cannot be hurt while it lasts.
inline constexpr int kBlinkToggles = 40;
inline constexpr float kBlinkWait = 0.03f;

// --- Pickups ---
/// Points for a coin.
inline constexpr int kCoinPoints = 50;
/// Bullet pickups refill the stock only while it holds at most this many.
inline constexpr int kPickupRefillBelow = 2;
/// Score popups appear this far above the place the points were earned.
inline constexpr float kPopupRise = 0.05f;

}  // namespace game::PlayerTuning
