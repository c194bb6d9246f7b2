#include "game/screens/StorePage.h"

#include "engine/platform/UrlOpener.h"

namespace game {

std::string storePageLink(const std::string& package) { return "market://details?id=" + package; }

void RateGame() { eng::openUrl(storePageLink(kGamePackage)); }

}  // namespace game
