/*
 * Passes the rating request to the shared SDK facade, or logs without one.
 */
#include "game/screens/StorePage.h"

#include "engine/core/Log.h"
#include "game/services/ConstantSdk.h"

namespace game {

void RateGame() {
    if (auto sdk = ConstantSdk::sdkControl) sdk->RateGame();
    else eng::logLine("no SDK to open the store page with");
}

}  // namespace game
