#pragma once
// The thrower's projectile: flies straight along world x the way it was thrown, hurts the
// character it touches (the character ignores that while it blinks, but the projectile still
// goes), breaks up on boxes and ground, and flies through everything else, enemies included.
// It is gone for good once no camera shows it.
//
// It moves by position and meets things through a trigger collider, so its template gives it a
// kinematic body, and a layer that meets the character on both "player" and "hit".
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"

namespace game {

class BulletMonkey : public eng::Component {
public:
    /// The launch speed is the throw direction times this; the flight is that times `sp`.
    static constexpr float kLaunchShare = 0.3f;

    float sp = 10.0f;       ///< scene: speed factor; it flies at kLaunchShare x sp units a second
    eng::Template EffDes;   ///< scene: the break-up left where it hits, may be empty

    /// Puts it at `trs` and aims it: `speed` is the signed x of the throw (-1 left, +1 right).
    void Init(float speed, eng::Transform* trs);

    void update() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onBecameInvisible() override;
    /// "nut": position and signed speed along x.
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<BulletMonkey>& t) {
        t.field("sp", &BulletMonkey::sp).field("EffDes", &BulletMonkey::EffDes);
    }

private:
    void breakUp();

    float s = 0.0f;
};

}  // namespace game
