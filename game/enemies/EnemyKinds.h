#pragma once
// The table of the nine enemy kinds' differences in dying (see EnemyKind), one row a kind, and
// the row the bare base uses. A kind takes its row by name while the program is compiled, so a
// misspelt name is a build error instead of a kind that silently dies like the bare base.
#include <array>
#include <span>
#include <string_view>

#include "game/enemies/EnemyKind.h"

namespace game {

class EnemyKinds {
public:
    /// Every kind, "E1Control" to "E9Control", in that order.
    static std::span<const EnemyKind> all();
    /// The row of a kind by its component name, found while compiling: a name that is not in
    /// the table does not build.
    static consteval const EnemyKind& row(std::string_view name) {
        for (const EnemyKind& k : kTable)
            if (name == k.name) return k;
        throw "no row of that name in the enemy kinds table";
    }
    /// The row of a kind named at run time; null for a name not in the table.
    static const EnemyKind* find(std::string_view name);
    /// The row of an EnemyControl that runs without a kind: it walks, turns and is removed out of
    /// view once dead, and nothing more.
    static const EnemyKind& base();

private:
    /// What one award of a kill gives; `Die` of most kinds awards it twice.
    static constexpr int kOnce = 100;
    static constexpr int kTwice = 2 * kOnce;

    // Fields left out keep EnemyKind's defaults: killable, no guard, no release, no thread, no
    // lists, "Die" from its start, knock-back, removal out of view, no tilt.
    static constexpr std::array<EnemyKind, 9> kTable{{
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
};

}  // namespace game
