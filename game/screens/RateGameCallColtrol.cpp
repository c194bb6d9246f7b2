/*
 * Creates one of two popup templates on request, from an object that outlives scene loads. The
 * template's JSON is consulted first for its position and rotation, which are then handed to
 * instantiate.
 */
#include "game/screens/RateGameCallColtrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void RateGameCallColtrol::awake() {
    gameObject().keepAcrossLoads();
    slot_.claim(this);
}

eng::GameObject* RateGameCallColtrol::CallRate(int index) {
    const eng::Template& which = index == kHcIndex ? hc : vc;
    if (which.empty()) return nullptr;
    // The copy keeps the place its template was made at.
    eng::Vec3 position{}, euler{};
    std::string error;
    if (const eng::Json* j = runtime().templateJson(which.name, error)) {
        eng::LoadContext ignored;
        // An absent member leaves its vector at zero, and so does a template whose JSON cannot be
        // had; instantiate is called in either case.
        if (auto p = j->find("position"); p != j->end()) eng::FieldCodec<eng::Vec3>::read(*p, position, ignored);
        if (auto r = j->find("rotation"); r != j->end()) eng::FieldCodec<eng::Vec3>::read(*r, euler, ignored);
    }
    return runtime().instantiate(which, position, euler);
}

void RateGameCallColtrol::describe(eng::TypeBuilder<RateGameCallColtrol>& t) {
    t.field("hc", &RateGameCallColtrol::hc)
        .field("vc", &RateGameCallColtrol::vc)
        .op("CallRate", &RateGameCallColtrol::callRateOp);
}

}  // namespace game
