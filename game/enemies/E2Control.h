#pragma once
// The armoured walker: walks like the plain one, but its back is spiked, so a stomp hurts a
// player who is not blinking and the walker lives on. Bullets, boxes and the blinking player's
// touch kill it, and `Die` gives two awards.
#include "game/enemies/EnemyControl.h"

namespace game {

class E2Control : public EnemyControl {
public:
    E2Control() : EnemyControl(EnemyKinds::row("E2Control")) {}

    static void describe(eng::TypeBuilder<E2Control>& t) { t.inherit<EnemyControl>(); }
};

}  // namespace game
