#pragma once
// The screen layer of a level: the on-screen controls, the heads-up display (hearts, bullets,
// score, stars, coins, level number) and the level's popups. It keeps almost no state of its
// own: the controls go to the player controller, and the player controller writes the texts and
// images through `Instance`. Every field is scene data.
//
// The popups' buttons land here too: the two offers at the start of a level (a heart or three
// bullets for a rewarded video, running out over 1000 frames), the continue offer after the
// first death (200 coins or a video), double coins on both result popups, and the ways out of
// the level through the loading overlay.
//
// When the engine calls in:
//   awake   registers Instance
//   start   writes the level number ("Level " and the selected index plus one) and starts the
//           start offers' countdown (a routine of this component: it stands still while game
//           time does, under a hint, and ends with the scene)
//
// Rewards arrive after a video, so they can come late: a reward whose screen is gone is dropped,
// each start offer and the double coins pay once, and a continue pays only while its offer is
// still open (not after a decline). The first way out of the level wins; later presses do
// nothing, so a second tap cannot lower "selectlevel" twice or switch where the overlay goes.
#include <cstddef>
#include <functional>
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
    /// The start offers run out in this many steps, at most one a frame, each after this much
    /// game time: about 17 s at 60 frames a second.
    static constexpr int kOfferSteps = 1000;
    static constexpr float kOfferStepSeconds = 0.01f;
    /// The id of the more-hearts offer for GetMorHeart; any other id takes the bullets.
    static constexpr const char* kHeartOffer = "heart";
    /// Bullets the more-bullets offer adds.
    static constexpr int kMoreBullets = 3;
    /// The heart image the more-hearts offer shows (the fourth).
    static constexpr std::size_t kExtraHeartImage = 3;
    /// What a continue costs, in coins of the run.
    static constexpr int kContinuePrice = 200;
    /// How long the gold texts take to count up to the doubled coins.
    static constexpr float kDoubleCoinsSeconds = 1.0f;
    static constexpr const char* kNeedMoreGold = "Need More Gold.";
    static constexpr const char* kVideoNotAvailable = "Video not available.";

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

    // --- The popups' buttons ---
    /// Replays the level: "selectlevel" still names it.
    void RePlayLose();
    /// Replays the level just won: "selectlevel" is lowered again by the one the win added.
    void RePlayWin();
    /// Plays the level "selectlevel" names since the win, the one after the won level.
    void Next();
    /// Back to the menu.
    void Home();
    /// Declines the continue offer: the run is lost.
    void CloseHs();
    /// Continues for 200 coins; with fewer, says "Need More Gold." and the offer stays.
    void HSGold();
    /// Continues for a rewarded video; without one, says "Video not available.".
    void HsAds();
    /// Doubles the run's coins for a rewarded video (from the win or the lose popup).
    void x2Coin();
    /// Takes a start offer for a rewarded video: "heart" one more heart, any other id three
    /// more bullets. Without a video the no-video popup shows.
    void GetMorHeart(std::string id);
    /// Closes the no-video popup.
    void CloseNotAds();

    void awake() override;
    void start() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<UIControl>& t);

private:
    eng::Routine offerCountdown();
    void setOfferFill(float fill);
    bool videoReady() const;
    void showVideo(std::function<void()> reward);
    void showNotAds();
    void setMessage(const char* text);
    void takeMoreHeart();
    void takeMoreBullets();
    void continueRun();
    void doubleCoins();
    void showGold(int coins);
    /// Leaves the level once: the overlay loads "Menu" when `home`, else "Play " + "selectlevel".
    void leave(bool home, int selectChange);
    bool continueOpen() const;
    void buttonSound() const;

    int offerStepsLeft_ = kOfferSteps;
    bool heartTaken_ = false;
    bool bulletsTaken_ = false;
    bool coinsDoubled_ = false;
    std::string leftTo_;  // where the level was left to; empty while it runs
    eng::InstanceSlot<UIControl> slot_{Instance};
};

}  // namespace game
