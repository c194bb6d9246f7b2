/*
 * Serves the compile-time table at run time; kBase stays outside it, so neither a scan nor a name
 * lookup yields it.
 */
#include "game/enemies/EnemyKinds.h"

namespace game {

namespace {
constexpr EnemyKind kBase{.killable = false};
}  // namespace

std::span<const EnemyKind> EnemyKinds::all() { return kTable; }

const EnemyKind* EnemyKinds::find(std::string_view name) {
    for (const EnemyKind& k : kTable)
        if (name == k.name) return &k;
    return nullptr;
}

const EnemyKind& EnemyKinds::base() { return kBase; }

}  // namespace game
