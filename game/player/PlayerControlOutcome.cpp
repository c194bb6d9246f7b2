// The two ends of a level run: the win object saves progress and shows the win popup; losing
// the last heart for good saves only the balance and shows the game-over popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tags.h"
#include "game/player/PlayerControl.h"
#include "game/screens/SavedState.h"
#include "game/screens/UIControl.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
/// Winning the level of this index opens the rating prompt (once).
constexpr int kRatingAfterLevel = 2;
/// The earned-star sprite in the HUD's `sprStar`.
constexpr size_t kEarnedStarSprite = 1;
constexpr const char* kRateTemplate = "Rate";

void setText(eng::Text* t, int v) {
    if (t) t->text = std::to_string(v);
}
}  // namespace

void PlayerControl::WinLevel() {
    playerState = PlayerState::die;
    setLayer(Layers::kEnemy);
    UIControl* ui = UIControl::Instance;
    // The contact lasts for many steps; everything after the state change happens once.
    if (won_ || (ui && ui->Win && ui->Win->activeSelf())) return;
    won_ = true;
    if (AudioControl::Instance) AudioControl::Instance->Win();
    if (ui && ui->Win) ui->Win->setActive(true);

    auto* store = runtime().get<eng::PreferencesStore>();
    const int level = store ? readInt(*store, SaveKeys::kSelectLevel) : 0;
    if (store) {
        // Only the highest unlocked level unlocks the next; replaying an earlier one does not.
        if (level == readInt(*store, SaveKeys::kUnlockLevel))
            writeInt(*store, SaveKeys::kUnlockLevel, level + 1);
        writeInt(*store, SaveKeys::kCoin, coin);
    }
    if (data.bestScore < score) data.bestScore = score;
    if (store) {
        saveLevelRecord(*store, level, data);
        writeInt(*store, SaveKeys::kSelectLevel, level + 1);
    }
    if (!ui) return;
    setText(ui->txtScoreWin, score);
    setText(ui->txtGoldWin, coinLocal);
    setText(ui->txtBestScore, data.bestScore);
    // Earned stars light the images from the first one, whichever indices they have.
    size_t lit = 0;
    for (bool earned : data.star) {
        if (!earned) continue;
        if (lit < ui->starWin.size() && ui->starWin[lit] && ui->sprStar.size() > kEarnedStarSprite)
            ui->starWin[lit]->sprite = ui->sprStar[kEarnedStarSprite];
        ++lit;
    }
    // The prompt counts as offered only once it exists: a popup that could not be built must
    // not use up the one chance to ask.
    if (store && readInt(*store, SaveKeys::kRate) == 0 && level == kRatingAfterLevel &&
        runtime().instantiate(std::string(kRateTemplate), {}, {}, &ui->transform()))
        writeInt(*store, SaveKeys::kRate, 1);
}

void PlayerControl::GameOver() {
    lost_ = true;
    if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kCoin, coin);
    UIControl* ui = UIControl::Instance;
    if (ui && ui->GO) ui->GO->setActive(true);
    if (AudioControl::Instance) AudioControl::Instance->Lose();
    if (!ui) return;
    setText(ui->txtScoreLose, score);
    setText(ui->txtGoldLose, coinLocal);
}

}  // namespace game
