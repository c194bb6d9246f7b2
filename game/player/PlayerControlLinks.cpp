// Where the character reaches other parts of the level: the HUD's texts, hearts, bullets and
// continue offer, breakable boxes and the enemies' kill operations. Each link does nothing when
// the other side is missing from the scene, so a bare test scene still runs.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/player/BoxControl.h"
#include "game/player/EnemyHits.h"
#include "game/player/PlayerControl.h"
#include "game/player/turControl.h"
#include "game/screens/UIControl.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
void setText(eng::Text* t, const std::string& text) {
    if (t) t->text = text;
}
}  // namespace

void PlayerControl::hudHearts(int index) {
    if (UIControl::Instance) UIControl::Instance->ChangeImgHp(index);
}

void PlayerControl::hudBullets(int index) {
    if (UIControl::Instance) UIControl::Instance->ChangeCountBullet(index);
}

void PlayerControl::hudCoinText(const std::string& text) {
    if (UIControl::Instance) setText(UIControl::Instance->txtCoin, text);
}

void PlayerControl::hudStarText(const std::string& text) {
    if (UIControl::Instance) setText(UIControl::Instance->txtStar, text);
}

void PlayerControl::hudScoreText(const std::string& text) {
    if (UIControl::Instance) setText(UIControl::Instance->txtScore, text);
}

void PlayerControl::showContinueOffer(bool on) {
    if (UIControl::Instance && UIControl::Instance->Hs) UIControl::Instance->Hs->setActive(on);
}

eng::Transform* PlayerControl::hudFirstChild() const {
    if (!UIControl::Instance) return nullptr;
    const auto& children = UIControl::Instance->transform().children();
    return children.empty() ? nullptr : children.front();
}

void PlayerControl::showHint(eng::GameObject& hint) {
    if (auto* t = hint.getComponent<turControl>()) t->Show();
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void PlayerControl::breakBox(eng::GameObject& boxObject) {
    if (auto* b = boxObject.getComponent<BoxControl>()) b->Break();
}

void PlayerControl::enemyStomped(eng::GameObject& enemy) { EnemyHits::stomp(enemy, transform(), 1); }

void PlayerControl::enemyKilled(eng::GameObject& enemy) { EnemyHits::die(enemy, transform()); }

}  // namespace game
