#include "game/enemies/EnemyKinds.h"

#include <array>

namespace game {

namespace {
/// What one award of a kill gives; `Die` of most kinds awards it twice.
constexpr int kOnce = 100;
constexpr int kTwice = 2 * kOnce;

// Fields left out keep EnemyKind's defaults: killable, no guard, no release, no thread, no lists,
// "Die" from its start, knock-back, removal out of view, no tilt.
constexpr std::array<EnemyKind, 9> kTable{{
    {.name = "E1Control", .diePoints = kOnce, .tilt = true},                  // plain walker
    {.name = "E2Control", .guardHitUp = true, .diePoints = kTwice, .tilt = true},  // armoured walker
    {.name = "E3Control", .guardHitUp = true, .guardHit = true, .release = true,   // crawler
     .diePoints = kTwice, .tilt = true},
    {.name = "E4Control", .diePoints = kTwice, .tilt = true},                 // thrower
    {.name = "E5Control", .release = true, .diePoints = kTwice, .tilt = true},  // flyer
    {.name = "E6Control", .lists = true, .switchDie = true, .knockBack = false,  // watcher
     .diePoints = kTwice, .removeWhenOutOfView = false},
    {.name = "E7Control", .guardHitUp = true, .release = true, .thread = true,  // spider
     .diePoints = kTwice},
    {.name = "E8Control", .diePoints = kTwice},                               // hopper
    {.name = "E9Control", .diePoints = kTwice},                               // bouncer
}};

constexpr EnemyKind kBase{.killable = false};
}  // namespace

std::span<const EnemyKind> EnemyKinds::all() { return kTable; }

const EnemyKind& EnemyKinds::row(std::string_view name) {
    for (const EnemyKind& k : kTable)
        if (name == k.name) return k;
    return kBase;
}

const EnemyKind& EnemyKinds::base() { return kBase; }

}  // namespace game
