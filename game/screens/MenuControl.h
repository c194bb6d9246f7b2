#pragma once
// The main menu: the coin balance (counting up when coins are gained), the outfits the menu's
// character can wear, the store panel and the quit confirmation. The daily reward, the coin gift
// and the rating panel live on the same controller in files of their own; every field they use
// is declared here so the scene carries their objects from the start. Level select is a panel
// of the same scene with its own controller (SlmControl).
//
// When the engine calls in:
//   awake   takes Instance, writes the missing "Count_Day" and "Player" defaults, loads the
//           outfit record and shows the outfit controls for the worn outfit, runs the daily
//           check (which writes today's date); from the seventh day on the daily popup has no
//           double-collect buttons
//   start   shows the stored balance (and writes it back, through Coin) and the gift's rest
//   resume  sets the gift's countdown right from the clock (unless a gift video is playing)
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"
#include "engine/time/Routine.h"
#include "game/screens/ListDataStore.h"

namespace eng {
class Animator;
class Skeleton;
class Text;
}  // namespace eng

namespace game {

class MenuControl : public eng::Component {
public:
    /// The key names of the daily reward (the keys of SaveKeys.h).
    static constexpr const char* KeyDailyRewad = "DLRewad";
    static constexpr const char* KeyDailyLogin = "DateLogin";
    /// Seconds the balance takes to count up to a gain.
    static constexpr float kCountUpSeconds = 1.0f;
    /// The coin icon's state while the balance counts.
    static constexpr const char* kCoinRunState = "run";
    /// Outfit slots that can be worn; "Player" is the worn slot + 1.
    static constexpr int kWearableSlots = 3;
    /// Seconds from a tap on a star of the rating panel until the panel closes.
    static constexpr float kRateCloseSeconds = 1.0f;

    static inline MenuControl* Instance = nullptr;

    eng::Skeleton* _skin = nullptr;        ///< the character shown in the menu
    eng::GameObject* dailyObj = nullptr;   ///< the daily reward popup
    eng::GameObject* collectInvi = nullptr;
    eng::GameObject* collectActive = nullptr;
    eng::GameObject* x2 = nullptr;
    eng::GameObject* notads = nullptr;     ///< "no video available"
    eng::GameObject* comback = nullptr;    ///< "come back later" for the gift
    eng::GameObject* pn_quit = nullptr;    ///< the quit confirmation
    eng::Text* txtCoin = nullptr;          ///< the balance
    eng::Text* txtCoinBonus = nullptr;     ///< the daily popup's bonus figure
    eng::Text* timeBonusTxt = nullptr;     ///< the gift countdown; its parent is the display
    eng::Animator* animCoin = nullptr;     ///< the coin icon, "run" on every gain
    eng::GameObject* panel_rate = nullptr; ///< the rating panel
    eng::GameObject* star1 = nullptr;      ///< the rating panel's star highlights
    eng::GameObject* star2 = nullptr;
    eng::GameObject* star3 = nullptr;
    eng::GameObject* star4 = nullptr;
    eng::GameObject* star5 = nullptr;
    std::vector<eng::GameObject*> select;        ///< per outfit slot: the worn marker
    std::vector<eng::GameObject*> tap_toselect;  ///< per outfit slot: the wear button
    ListDataStore listdata = ListDataStore::builtInDefault();  ///< owned slots (scene default)

    /// The balance as the menu knows it; setting it writes "coin" and shows it.
    int Coin() const { return coin; }
    void Coin(int value);
    /// Adds `amount` to the balance and lets the shown figure count up to it over a second.
    void GainCoins(int amount);

    void Load_data();
    void Load_Button();
    void Save_Store();
    void Tap_toselect(int id);
    void Load_sk();
    void btn_store();
    void ext_store();
    void btn_quit();
    void Yes_quit();
    void No_Quit();

    // --- The daily reward (MenuControlDaily.cpp)
    void CollectInvi();
    void CallX2();
    void CollectX2();
    void CloseDaily();
    /// The daily payout: the day's coins, doubled for the id "x2".
    void get_Coin(std::string id);
    // --- The coin gift (MenuControlGift.cpp)
    void ShowCoinGift();
    void CloseNotads();
    void CloseComback();
    // --- The rating panel (MenuControlRate.cpp)
    void button_rate();
    void Reate();
    void back1();
    void click_1star();
    void click_2start();
    void click_3start();
    void click_4star();
    void click_5star();

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<MenuControl>& t);

private:
    void CallBackGold(float v);

    void CheckDayLogin();
    void CallBackGoldx2(float v);
    std::string todayText() const;
    std::chrono::system_clock::time_point utcNow() const;
    /// The countdown display: the parent of `timeBonusTxt`.
    eng::GameObject* giftDisplay() const;
    /// Shows the gift's rest as the clock and "gift" have it, and (re)starts the countdown.
    void showGiftRest();
    eng::Routine Countdowntime(std::chrono::milliseconds v);
    void rate(int stars);
    void lightRateStars(int stars);
    eng::Routine closeRatePanel();
    static void describeRewards(eng::TypeBuilder<MenuControl>& t);
    void reportRewards(eng::Json& out) const;

    int coin = 0;
    bool check = false;  ///< a gift video is being watched
    std::chrono::seconds onetime{1};
    eng::GameObject* pn_Store = nullptr;  ///< the store panel (scene data)
    int rateStars_ = 0;             ///< stars lit on the rating panel
    bool rateStoreOpened_ = false;  ///< the store page opened since the panel was opened
    eng::InstanceSlot<MenuControl> slot_{Instance};
};

}  // namespace game
