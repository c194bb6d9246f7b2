#pragma once
// The table of the nine enemy kinds' differences in dying (see EnemyKind), one row a kind, and
// the row the bare base uses.
#include <span>
#include <string_view>

#include "game/enemies/EnemyKind.h"

namespace game {

class EnemyKinds {
public:
    /// Every kind, "E1Control" to "E9Control", in that order.
    static std::span<const EnemyKind> all();
    /// The row of a kind by its component name; the base row for a name not in the table.
    static const EnemyKind& row(std::string_view name);
    /// The row of an EnemyControl that runs without a kind: it walks, turns and is removed out of
    /// view once dead, and nothing more.
    static const EnemyKind& base();
};

}  // namespace game
