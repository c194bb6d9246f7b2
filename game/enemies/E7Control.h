#pragma once
// The spider: it hangs from its thread and shuttles straight up and down between the two heights
// of `pos`, at `speed`, resting kRest seconds at each end. It moves only while a camera sees it;
// its rests count game time whether it is seen or not. Stomping it hurts a player who is not
// blinking, and every kill takes its thread (`Ros`) with it.
#include <vector>

#include "engine/core/ComponentType.h"
#include "game/enemies/EnemyControl.h"

namespace game {

class E7Control : public EnemyControl {
public:
    /// Game seconds the spider rests at each end of its shuttle.
    static constexpr float kRest = 2.5f;

    E7Control() : EnemyControl(EnemyKinds::row("E7Control")) {}

    std::vector<float> pos;         ///< scene: the two heights (world y); it starts at pos[0]
    eng::GameObject* Ros = nullptr;  ///< scene: its thread, destroyed when it dies

    /// Arrived at the height it moved to: rests in "idle" and aims at the other height; the
    /// shuttle goes on kRest seconds later. Nothing once dead.
    void CallFinishRun();
    /// The rest is over: on with the shuttle in "Run". Nothing once dead.
    void CallRun();

    static void describe(eng::TypeBuilder<E7Control>& t);

protected:
    /// The base set-up; then it hangs at pos[0] (z 0) and aims at pos[1].
    void DoStart() override;
    /// One frame of the shuttle, while seen and in `run`.
    void move() override;

    /// Hands over `Ros` once: the thread goes at the end of the frame, so the spider forgets it
    /// at once and a second kill of the dead spider does not reach for a freed object.
    eng::GameObject* takeThread() override;

private:
    bool hasHeights() const { return pos.size() >= 2; }

    int indexPos = 1;
};

}  // namespace game
