#pragma once
// The screen layer of a level: the on-screen controls, the heads-up display (hearts, bullets,
// score, stars, coins, level number) and the level's popups. It keeps almost no state of its
// own: the controls go to the player controller, and the player controller writes the texts and
// images through `Instance`. Every field is scene data.
//
// When the engine calls in:
//   awake   registers Instance
//   start   writes the level number ("Level " and the selected index plus one)
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class UIControl : public eng::Component {
public:
    /// Index of a full and of an empty heart in `sprHp`.
    static constexpr int kFullHeart = 0;
    static constexpr int kEmptyHeart = 1;
    /// What the bullet count is shown against: "2/3".
    static constexpr const char* kBulletSuffix = "/3";

    static inline UIControl* Instance = nullptr;

    std::vector<eng::Image*> imagesHp;  ///< heart images; the fourth starts hidden
    std::vector<eng::Image*> starWin;   ///< the win popup's stars
    std::vector<std::string> sprHp;     ///< full heart, empty heart
    std::vector<std::string> sprStar;   ///< star not earned, earned star
    eng::Text* txtBullet = nullptr;
    eng::Text* txtScore = nullptr;
    eng::Text* txtStar = nullptr;
    eng::Text* txtCoin = nullptr;
    eng::Text* txtScoreWin = nullptr;
    eng::Text* txtScoreLose = nullptr;
    eng::Text* txtGoldWin = nullptr;
    eng::Text* txtGoldLose = nullptr;
    eng::Text* txtBestScore = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::GameObject* GO = nullptr;   ///< the lose popup
    eng::GameObject* Win = nullptr;  ///< the win popup
    eng::GameObject* Hs = nullptr;   ///< the continue offer
    eng::GameObject* notads = nullptr;
    eng::GameObject* x2CoinWin = nullptr;
    eng::GameObject* x2CoinLose = nullptr;
    eng::GameObject* moreheart = nullptr;
    eng::GameObject* morebullet = nullptr;
    eng::Image* imgCountDown = nullptr;
    eng::Image* imgCountDown1 = nullptr;
    eng::Text* txtThongbaso = nullptr;  ///< the continue offer's message line

    // --- The control buttons. The names cross over: the "left" pair drives the player's
    // flag toward +x and the "right" pair its flag toward -x; the scene puts each pair on the
    // button whose arrow points the way the character then moves.
    void OnLeft();
    void OutLeft();
    void OnRight();
    void OutRight();
    void Jump();
    void CallFire();

    /// Hearts: image i shows a full heart when i < index, an empty one otherwise.
    void ChangeImgHp(int index);
    /// The bullet count as "n/3"; not capped, so six bullets read 6/3.
    void ChangeCountBullet(int index);

    void awake() override;
    void start() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<UIControl>& t);

private:
    eng::InstanceSlot<UIControl> slot_{Instance};
};

}  // namespace game
