#pragma once
// How one kind of enemy differs from the others when it dies and after. The kill sequence lives
// once in EnemyControl and reads the kind's row of EnemyKinds, so the nine kinds stay data.

namespace game {

struct EnemyKind {
    /// The component kind the row belongs to ("E1Control" ... "E9Control").
    const char* name = "EnemyControl";
    /// The kill operations run the kill sequence. Only the bare base (no kind) leaves them empty
    /// and has `Die` award its points alone.
    bool killable = true;
    /// A stomp hurts the player unless the player is blinking.
    bool guardHitUp = false;
    /// A touch (`hit`) hurts the player unless the player is blinking.
    bool guardHit = false;
    /// The kinematic body is let go, so the dead body falls.
    bool release = false;
    /// The kind's thread object goes with it.
    bool thread = false;
    /// The player forgets the enemy as a wall it clings to or runs against.
    bool lists = false;
    /// "Die" is switched to (the controller's defaults apply) instead of started from its start.
    bool switchDie = false;
    /// The body is tossed up and away from what killed it.
    bool knockBack = true;
    /// Points that `Die` gives in all: 100, or 200 as two popups of 100.
    int diePoints = 100;
    /// While dead, the body turns its up axis along its flight (the base's update does it).
    bool tilt = false;
    /// A dead body is removed once no camera sees it (otherwise only its "Die" clip removes it).
    bool removeWhenOutOfView = true;
};

}  // namespace game
