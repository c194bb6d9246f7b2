#pragma once
// The plain walker: walks its patrol line while seen, turns at its limits and at walls ahead,
// and dies by any kill. `Die` gives the single award; a dead body tumbles along its flight.
#include "game/enemies/EnemyControl.h"

namespace game {

class E1Control : public EnemyControl {
public:
    E1Control() : EnemyControl(EnemyKinds::row("E1Control")) {}

    static void describe(eng::TypeBuilder<E1Control>& t) { t.inherit<EnemyControl>(); }
};

}  // namespace game
