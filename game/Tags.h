#pragma once
// Every object tag and physics layer name the game's code tests or sets. Scenes, templates and
// level files carry the same strings, so these are names files depend on: changing one here
// means changing every template and level that uses it. Layer names must match
// assets/layers.json, where their numbers and what touches what are set.
//
// The short tags are old names kept for the saved levels and templates; docs/game.md has the
// glossary.

namespace game {

namespace Tags {

/// The character.
inline constexpr const char* kPlayer = "Player";
/// Every living enemy body; stomps, bullets and falling boxes look for it.
inline constexpr const char* kEnemy = "Enemy";
/// A breakable box.
inline constexpr const char* kBox = "Box";
/// Solid level geometry (merged tile colliders and slopes); a tile layer may set another tag.
inline constexpr const char* kGround = "Ground";
/// A spring the character bounces off when landing on its top.
inline constexpr const char* kSpring = "loxo";
/// A pit or hazard zone: touching it loses a life at once.
inline constexpr const char* kDeathBox = "diebox";
/// The goal: touching it wins the level.
inline constexpr const char* kGoal = "win";
/// A coin pickup.
inline constexpr const char* kCoin = "coin";
/// A pickup that refills the character's bullets.
inline constexpr const char* kBulletPickup = "itembullet";
/// A zone that hurts the character on contact (thorns, the thrown nut's splash).
inline constexpr const char* kHurtZone = "hitplay";
/// A checkpoint banner: the respawn point moves there.
inline constexpr const char* kCheckpoint = "checkpoint";
/// A hint sign; touching it shows its text.
inline constexpr const char* kHint = "tur";
/// One of the level's three stars.
inline constexpr const char* kStar = "star";

}  // namespace Tags

namespace Layers {

/// The character while it can be hurt.
inline constexpr const char* kPlayer = "player";
/// The character while blinking after a hit: enemies pass through it.
inline constexpr const char* kHit = "hit";
/// Living enemies (layer 10; BoxControl's crush test masks it by number).
inline constexpr const char* kEnemy = "enemy";
/// Dead bodies and the dead character: touches nothing, so they fall out of the level.
inline constexpr const char* kDie = "die";

}  // namespace Layers
}  // namespace game
