/*
 * Moves a score popup in and out of the player's listTextScore: Init takes a parked one out and
 * sets its text, des hides it and puts it back. Being inactive stands for being parked, so both
 * test activeSelf first.
 */
#include "game/player/TxtScoreControl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"

namespace game {

void TxtScoreControl::describe(eng::TypeBuilder<TxtScoreControl>& t) {
    t.field("textScore", &TxtScoreControl::textScore).op("des", &TxtScoreControl::des);
}

void TxtScoreControl::Init(int s) {
    if (!gameObject().activeSelf()) {
        gameObject().setActive(true);
        // AddScore only peeks at the list's front; without this erase the next gain would reuse a
        // popup still on show.
        if (PlayerControl* player = PlayerControl::Instance) std::erase(player->listTextScore, this);
    }
    if (textScore) textScore->text = "+" + std::to_string(s);
}

void TxtScoreControl::des() {
    // An inactive popup is already parked: parking it again would hand it out twice.
    if (!gameObject().activeSelf()) return;
    gameObject().setActive(false);
    if (PlayerControl* player = PlayerControl::Instance) player->listTextScore.push_back(this);
}

}  // namespace game
