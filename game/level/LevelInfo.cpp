#include "game/level/LevelInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"

namespace game {

void LevelInfo::report(eng::Json& out) const {
    out["file"] = file;
    out["index"] = index;
    // The popups are the outcome: the win popup shows once the win is saved, the game-over
    // popup once the run is lost. Found by name, since only shown objects are found.
    out["won"] = runtime().find(kWinPopup) != nullptr;
    out["lost"] = runtime().find(kLosePopup) != nullptr;
    eng::Json keys = eng::Json::object();
    if (const auto* store = runtime().get<eng::PreferencesStore>())
        for (const std::string& key : store->writtenKeys()) {
            std::string text = store->getString(key);
            keys[key] = text.empty() ? eng::Json(store->getInt(key)) : eng::Json(text);
        }
    out["keysWritten"] = std::move(keys);
}

}  // namespace game
