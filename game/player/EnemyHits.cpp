/*
 * Passes a hit on to the EnemyControl of the touched object itself; parents are not searched.
 * Whole-number damage becomes a float on the way, and die() passes no damage at all.
 */
#include "game/player/EnemyHits.h"

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyControl.h"

namespace game {

void EnemyHits::stomp(eng::GameObject& enemy, eng::Transform& by, int damage) {
    if (auto* e = enemy.getComponent<EnemyControl>()) e->hitUp(&by, static_cast<float>(damage));
}

void EnemyHits::die(eng::GameObject& enemy, eng::Transform& by) {
    if (auto* e = enemy.getComponent<EnemyControl>()) e->Die(&by);
}

void EnemyHits::bullet(eng::GameObject& enemy, eng::Transform& by, int damage) {
    if (auto* e = enemy.getComponent<EnemyControl>()) e->hitBullet(&by, static_cast<float>(damage));
}

}  // namespace game
