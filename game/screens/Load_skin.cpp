/*
 * Puts the worn outfit on a skeleton each time the component is enabled, or on request through
 * Load; the outfit itself is worked out in dressInWornOutfit.
 */
#include "game/screens/Load_skin.h"

#include "engine/anim/Skeleton.h"
#include "game/screens/OutfitSkin.h"

namespace game {

void Load_skin::describe(eng::TypeBuilder<Load_skin>& t) {
    t.field("_skin", &Load_skin::_skin).op("Load", &Load_skin::Load);
}

void Load_skin::awake() { slot_.claim(this); }

void Load_skin::onEnable() { Load(); }

void Load_skin::Load() { dressInWornOutfit(_skin, runtime()); }

void Load_skin::report(eng::Json& out) const {
    out["skin"] = _skin ? eng::Json(_skin->skin) : eng::Json();
}

}  // namespace game
