#pragma once
// A launcher for the two rating popups, kept across scene loads, for any button or screen that
// wants to ask for a rating: CallRate(1) creates the `hc` popup, any other index the `vc` one,
// each at its template's own place, with no parent, in the current scene. The popups bring
// their own canvas.
//
// When the engine calls in: awake keeps the object across loads and registers Instance (the
// most recently created launcher wins).
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace game {

class RateGameCallColtrol : public eng::Component {
public:
    /// The index that asks for the `hc` popup.
    static constexpr int kHcIndex = 1;

    eng::Template hc;
    eng::Template vc;
    static inline RateGameCallColtrol* Instance = nullptr;

    /// The popup created, or null when its template cannot be built (logged).
    eng::GameObject* CallRate(int index);

    void awake() override;
    static void describe(eng::TypeBuilder<RateGameCallColtrol>& t);

private:
    void callRateOp(int index) { CallRate(index); }
    eng::InstanceSlot<RateGameCallColtrol> slot_{Instance};
};

}  // namespace game
