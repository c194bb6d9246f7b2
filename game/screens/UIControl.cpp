#include "game/screens/UIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"

namespace game {

void UIControl::awake() { slot_.claim(this); }

void UIControl::start() {
    // The offers shown at the start of a level and their countdown come with the popups' buttons.
    int selected = 0;
    if (auto* store = runtime().get<eng::PreferencesStore>()) selected = readInt(*store, SaveKeys::kSelectLevel);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(selected + 1);
}

void UIControl::OnLeft() {
    if (PlayerControl::Instance) PlayerControl::Instance->OnRightBt();
}
void UIControl::OutLeft() {
    if (PlayerControl::Instance) PlayerControl::Instance->OutRightBt();
}
void UIControl::OnRight() {
    if (PlayerControl::Instance) PlayerControl::Instance->OnLeftBt();
}
void UIControl::OutRight() {
    if (PlayerControl::Instance) PlayerControl::Instance->OutLeftBt();
}
void UIControl::Jump() {
    if (PlayerControl::Instance) PlayerControl::Instance->Jump();
}
void UIControl::CallFire() {
    if (PlayerControl::Instance) PlayerControl::Instance->CallBullet();
}

void UIControl::ChangeImgHp(int index) {
    for (int i = 0; i < static_cast<int>(imagesHp.size()); ++i) {
        eng::Image* image = imagesHp[static_cast<size_t>(i)];
        int which = i < index ? kFullHeart : kEmptyHeart;
        if (image && which < static_cast<int>(sprHp.size()))
            image->sprite = sprHp[static_cast<size_t>(which)];
    }
}

void UIControl::ChangeCountBullet(int index) {
    if (txtBullet) txtBullet->text = std::to_string(index) + kBulletSuffix;
}

void UIControl::report(eng::Json& out) const {
    auto textOf = [](const eng::Text* t) { return t ? eng::Json(t->text) : eng::Json(); };
    auto shown = [](const eng::GameObject* o) { return o && o->activeSelf(); };
    out["txtLevel"] = textOf(txtLevel);
    out["txtBullet"] = textOf(txtBullet);
    out["txtScore"] = textOf(txtScore);
    out["txtCoin"] = textOf(txtCoin);
    out["txtStar"] = textOf(txtStar);
    out["winShown"] = shown(Win);
    out["loseShown"] = shown(GO);
    out["continueShown"] = shown(Hs);
}

void UIControl::describe(eng::TypeBuilder<UIControl>& t) {
    t.field("imagesHp", &UIControl::imagesHp)
        .field("starWin", &UIControl::starWin)
        .field("sprHp", &UIControl::sprHp)
        .field("sprStar", &UIControl::sprStar)
        .field("txtBullet", &UIControl::txtBullet)
        .field("txtScore", &UIControl::txtScore)
        .field("txtStar", &UIControl::txtStar)
        .field("txtCoin", &UIControl::txtCoin)
        .field("txtScoreWin", &UIControl::txtScoreWin)
        .field("txtScoreLose", &UIControl::txtScoreLose)
        .field("txtGoldWin", &UIControl::txtGoldWin)
        .field("txtGoldLose", &UIControl::txtGoldLose)
        .field("txtBestScore", &UIControl::txtBestScore)
        .field("txtLevel", &UIControl::txtLevel)
        .field("GO", &UIControl::GO)
        .field("Win", &UIControl::Win)
        .field("Hs", &UIControl::Hs)
        .field("notads", &UIControl::notads)
        .field("x2CoinWin", &UIControl::x2CoinWin)
        .field("x2CoinLose", &UIControl::x2CoinLose)
        .field("moreheart", &UIControl::moreheart)
        .field("morebullet", &UIControl::morebullet)
        .field("imgCountDown", &UIControl::imgCountDown)
        .field("imgCountDown1", &UIControl::imgCountDown1)
        .field("txtThongbaso", &UIControl::txtThongbaso)
        .op("OnLeft", &UIControl::OnLeft)
        .op("OutLeft", &UIControl::OutLeft)
        .op("OnRight", &UIControl::OnRight)
        .op("OutRight", &UIControl::OutRight)
        .op("Jump", &UIControl::Jump)
        .op("CallFire", &UIControl::CallFire)
        .op("ChangeImgHp", &UIControl::ChangeImgHp)
        .op("ChangeCountBullet", &UIControl::ChangeCountBullet);
}

}  // namespace game
