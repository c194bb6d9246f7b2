/*
 * Fills the ending screen once from the preferences store and sends the player back to the menu.
 * start keeps the star, level and coin totals in members, so report can give the same numbers
 * later without reading the store again. Home only flags and shows the loading overlay; the scene
 * changes later, when the overlay's curtain calls its EndIn.
 */
#include "game/screens/EndingControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/SavedState.h"
#include "game/screens/SceneNames.h"
#include "game/services/AudioControl.h"

namespace game {

void EndingControl::start() {
    levels_ = SceneNames::levelCount(runtime());
    const auto* store = runtime().get<eng::PreferencesStore>();
    stars_ = 0;
    coins_ = 0;
    int outfit = 1;
    // Without a store the screen is still filled: with 20 levels it shows "0/60", 0 coins and the
    // first outfit.
    if (store) {
        for (int level = 0; level < levels_; ++level)
            for (bool earned : loadLevelRecord(*store, level).star) stars_ += earned ? 1 : 0;
        coins_ = readInt(*store, SaveKeys::kCoin);
        outfit = readInt(*store, SaveKeys::kPlayer);
    }
    if (txtStars) txtStars->text = std::to_string(stars_) + "/" + std::to_string(levels_ * kStarsPerLevel);
    if (txtCoins) txtCoins->text = std::to_string(coins_);
    // An outfit outside the list (a save from elsewhere) shows the first.
    const int index = outfit >= 1 && outfit <= static_cast<int>(sprCharacter.size()) ? outfit - 1 : 0;
    // The index falls back to 0 even when the list is empty, so the empty test is what keeps this
    // subscript valid.
    if (imgCharacter && !sprCharacter.empty()) imgCharacter->sprite = sprCharacter[static_cast<size_t>(index)];
}

void EndingControl::Home() {
    if (LoadingControl* overlay = LoadingControl::Instace) {
        // The overlay reads this flag once its curtain has closed; without it the selected level
        // would be loaded instead of the menu.
        overlay->gohome = true;
        overlay->Show();
    }
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void EndingControl::report(eng::Json& out) const {
    out["stars"] = stars_;
    out["levels"] = levels_;
    out["coins"] = coins_;
    out["txtStars"] = txtStars ? eng::Json(txtStars->text) : eng::Json();
    out["txtCoins"] = txtCoins ? eng::Json(txtCoins->text) : eng::Json();
    out["character"] = imgCharacter ? eng::Json(imgCharacter->sprite) : eng::Json();
}

void EndingControl::describe(eng::TypeBuilder<EndingControl>& t) {
    t.field("txtStars", &EndingControl::txtStars)
        .field("txtCoins", &EndingControl::txtCoins)
        .field("imgCharacter", &EndingControl::imgCharacter)
        .field("sprCharacter", &EndingControl::sprCharacter)
        .op("Home", &EndingControl::Home);
}

}  // namespace game
