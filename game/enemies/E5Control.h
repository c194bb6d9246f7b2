#pragma once
// The flying patroller: walks its patrol line in the air like a walker while it bobs up and
// down in a band around the height it started at. Its body is kinematic so it stays up; a kill
// lets the body go (the row's release), so the dead flyer falls and tumbles along its flight.
//
// Like the walk, the bob waits while no camera sees the flyer, and it resumes where it stopped.
#include "game/enemies/EnemyControl.h"

namespace game {

class E5Control : public EnemyControl {
public:
    /// Half the height of the band the flyer bobs in, around its starting y.
    static constexpr float kBand = 0.2f;

    E5Control() : EnemyControl(EnemyKinds::row("E5Control")) {}

    /// scene: vertical speed, units per second; its sign is the current direction (+ up). The
    /// flyer flips it at the band's edges; 0 keeps a constant height.
    float speedY = 0.0f;

    static void describe(eng::TypeBuilder<E5Control>& t) {
        t.inherit<EnemyControl>().field("speedY", &E5Control::speedY);
    }

protected:
    /// The base set-up, then the band's centre: the enemy's own y now.
    void DoStart() override;
    /// The bob, then the base walk with its limits.
    void move() override;

private:
    float StartY = 0.0f;
};

}  // namespace game
