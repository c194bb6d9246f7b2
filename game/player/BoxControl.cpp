/*
 * Breaks a box in one pass: requests its destruction, then gives sound, points, enemy kills and
 * effect. The sound and the points are skipped when their service has no instance.
 */
#include "game/player/BoxControl.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Tags.h"
#include "game/enemies/EnemyControl.h"
#include "game/player/PlayerControl.h"
#include "game/services/AudioControl.h"

namespace game {

void BoxControl::Break() {
    const eng::Vec3 at = transform().position();
    runtime().destroy(&gameObject());
    if (AudioControl::Instance) AudioControl::Instance->DesBox();
    if (PlayerControl::Instance) PlayerControl::Instance->AddScore(kBreakPoints, at);
    crush();
    if (!EffDes.empty()) runtime().instantiate(EffDes, at);
}

void BoxControl::crush() {
    auto* physics = runtime().get<eng::PhysicsWorld>();
    // Without physics or a collider no enemy dies, but the rest of Break() still runs.
    if (!physics || !box) return;
    const eng::Vec3 at = transform().position();
    const std::vector<eng::Collider2D*> found =
        physics->overlapBox(at.xy(), box->size, 0.0f, kCrushMask);
    // An enemy built of several colliders is found once per collider: it dies once.
    std::vector<EnemyControl*> killed;
    for (eng::Collider2D* c : found) {
        eng::GameObject& o = c->gameObject();
        // The tag is read from the collider's own object, while the component may sit on a parent:
        // a child collider counts only if it carries the tag itself.
        if (o.tag != Tags::kEnemy) continue;
        EnemyControl* enemy = o.getComponentInParent<EnemyControl>();
        if (!enemy || std::find(killed.begin(), killed.end(), enemy) != killed.end()) continue;
        killed.push_back(enemy);
        enemy->Die(&transform());
    }
}

void BoxControl::describe(eng::TypeBuilder<BoxControl>& t) {
    t.field("box", &BoxControl::box).field("EffDes", &BoxControl::EffDes).op("Break", &BoxControl::Break);
}

}  // namespace game
