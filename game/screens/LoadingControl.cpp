#include "game/screens/LoadingControl.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/OutfitSkin.h"
#include "game/screens/SavedState.h"
#include "game/screens/SceneNames.h"

namespace game {

void LoadingControl::describe(eng::TypeBuilder<LoadingControl>& t) {
    t.field("gohome", &LoadingControl::gohome)
        .field("_skin", &LoadingControl::_skin)
        .op("Show", &LoadingControl::Show)
        .op("Load_skin", &LoadingControl::Load_skin)
        .op("EndIn", &LoadingControl::EndIn)
        .op("EndOut", &LoadingControl::EndOut);
}

void LoadingControl::awake() {
    if (eng::Transform* parent = transform().parent()) parent->gameObject().keepAcrossLoads();
    else gameObject().keepAcrossLoads();
    slot_.claim(this);
    gameObject().setActive(false);
}

void LoadingControl::Show() {
    // A second tap during the curtain must not restart it, flip `gohome` or load twice.
    if (gameObject().activeSelf()) return;
    ++shows_;
    gameObject().setActive(true);
}

void LoadingControl::Load_skin() { dressInWornOutfit(_skin, runtime()); }

std::string LoadingControl::destination() {
    eng::Runtime& rt = runtime();
    std::string name;
    if (gohome) {
        name = SceneNames::kMenu;
        gohome = false;
    } else {
        const auto* store = rt.get<eng::PreferencesStore>();
        const int selected = store ? readInt(*store, SaveKeys::kSelectLevel) : 0;
        name = SceneNames::levelScene(selected);
        // One past the last level is where winning the last one leads: the ending.
        if (selected == SceneNames::levelCount(rt) && rt.sceneByName(SceneNames::kEnding)) name = SceneNames::kEnding;
    }
    if (rt.sceneByName(name)) return name;
    eng::logLine("loading: there is no scene \"" + name + "\"; going to the menu");
    return SceneNames::kMenu;
}

void LoadingControl::EndIn() {
    std::string name = destination();
    // Without a menu either (a build that has only levels) the curtain just opens again.
    if (!runtime().sceneByName(name)) return;
    loaded_.push_back(name);
    runtime().loadScene(name);
}

void LoadingControl::EndOut() { gameObject().setActive(false); }

void LoadingControl::report(eng::Json& out) const {
    out["shown"] = gameObject().activeSelf();
    out["gohome"] = gohome;
    out["shows"] = shows_;
    out["loaded"] = loaded_;
    out["skin"] = _skin ? eng::Json(_skin->skin) : eng::Json();
}

}  // namespace game
