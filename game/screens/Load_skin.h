#pragma once
// Dresses a character skeleton in the worn outfit ("Player", see OutfitSkin.h) whenever it is
// shown, so a character that appears again always wears the current outfit.
//
// When things are called:
//   awake     takes `Instance`
//   onEnable  at creation and every time the object is shown again: Load()
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace eng {
class Skeleton;
}

namespace game {

class Load_skin : public eng::Component {
public:
    /// The most recently created one.
    static inline Load_skin* Instance = nullptr;

    /// The skeleton it dresses (scene data).
    eng::Skeleton* _skin = nullptr;

    /// Rebuilds `_skin` with the worn outfit's skin; a "Player" that names none leaves it.
    void Load();

    void awake() override;
    void onEnable() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<Load_skin>& t);

private:
    eng::InstanceSlot<Load_skin> slot_{Instance};
};

}  // namespace game
