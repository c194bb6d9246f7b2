/*
 * Turns button presses into calls on the player controller, paints hearts, bullets and gold, and
 * runs a level's offers. Video offers share one path: a button checks videoReady, gives showVideo
 * a callback wrapped in whileAlive, and the callback checks that the reward is still due before
 * granting it. The start offers and the double coins set a flag ahead of the grant, so two
 * callbacks cannot both pay. The player, overlay, ads and store are looked up on use and may be
 * absent; the step is then skipped or replaced by a fallback. Every way out ends in leave, which
 * acts once.
 */
#include "game/screens/UIControl.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Tween.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SavedState.h"
#include "game/screens/SceneNames.h"
#include "game/services/AdsControl.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {
constexpr const char* kOfferRoutine = "offerCountdown";
constexpr const char* kGoldTween = "x2Coin";

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

/// a + b, held at the int range: a stored balance near the limit must not wrap to a debt.
int addClamped(int a, int b) {
    // Summed in the wider type because int overflow is undefined. INT_MAX plus 1 comes out as
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void UIControl::awake() { slot_.claim(this); }

void UIControl::start() {
    startRoutine(kOfferRoutine, offerCountdown());
    int selected = 0;
    // The stored index counts from zero, so 0 reads "Level 1"; without a store it stays 0 and
    // reads the same.
    if (auto* store = runtime().get<eng::PreferencesStore>()) selected = readInt(*store, SaveKeys::kSelectLevel);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(addClamped(selected, 1));
}

// --- The start offers ---

eng::Routine UIControl::offerCountdown() {
    // Whole steps rather than a float run down from 10, so the bars empty in exactly 1000.
    while (offerStepsLeft_ > 0) {
        co_await eng::WaitForSeconds{kOfferStepSeconds};
        // The count drops before the fill is worked out, so the first step draws 999/1000 and the
        // last exactly 0. After 250 steps the bars stand at 0.75.
        --offerStepsLeft_;
        setOfferFill(static_cast<float>(offerStepsLeft_) / static_cast<float>(kOfferSteps));
    }
    // Reached only with every step spent. Offers taken earlier are already hidden, and hiding them
    // again changes nothing.
    show(moreheart, false);
    show(morebullet, false);
}

void UIControl::setOfferFill(float fill) {
    if (imgCountDown) imgCountDown->fillAmount = fill;
    if (imgCountDown1) imgCountDown1->fillAmount = fill;
}

void UIControl::GetMorHeart(std::string id) {
    buttonSound();
    // Without a video the offer is not used up: no flag is set and its countdown goes on, so the
    // button can be pressed again.
    if (!videoReady()) {
        showNotAds();
        return;
    }
    // The reward runs later, from the ads side; whileAlive drops it if this component is gone by
    // then, which keeps the captured `this` from dangling.
    if (id == kHeartOffer) showVideo(eng::whileAlive(*this, [this] { takeMoreHeart(); }));
    else showVideo(eng::whileAlive(*this, [this] { takeMoreBullets(); }));
}

void UIControl::takeMoreHeart() {
    // Two presses could start two videos before either pays; the second reward to arrive stops
    // here.
    if (heartTaken_) return;
    heartTaken_ = true;
    if (kExtraHeartImage < imagesHp.size() && imagesHp[kExtraHeartImage])
        imagesHp[kExtraHeartImage]->gameObject().setActive(true);
    PlayerControl* player = PlayerControl::Instance;
    // hp goes up before the hearts are redrawn, since ChangeImgHp fills the images below the
    // number it is given: 3 hearts become 4, and images 0 to 3 turn full, the newly shown one
    // included.
    if (player) player->hp += 1;
    show(moreheart, false);
    if (player) ChangeImgHp(player->hp);
}

void UIControl::takeMoreBullets() {
    if (bulletsTaken_) return;
    bulletsTaken_ = true;
    if (PlayerControl* player = PlayerControl::Instance) {
        // Added on top of what is left and not capped: 2 bullets become 5, shown as "5/3".
        player->countBl += kMoreBullets;
        ChangeCountBullet(player->countBl);
    }
    show(morebullet, false);
}

// --- The continue offer ---

bool UIControl::continueOpen() const { return Hs && Hs->activeSelf(); }

void UIControl::HSGold() {
    buttonSound();
    PlayerControl* player = PlayerControl::Instance;
    if (!player || !continueOpen()) return;
    // Exactly 200 coins is enough and leaves 0; 199 is refused with nothing taken.
    if (player->Coin() < kContinuePrice) {
        setMessage(kNeedMoreGold);
        return;
    }
    // Off the run's count; the stored balance follows when the run ends.
    player->Coin(player->Coin() - kContinuePrice);
    player->HSFun();
}

void UIControl::HsAds() {
    buttonSound();
    if (!continueOpen()) return;
    if (!videoReady()) {
        setMessage(kVideoNotAvailable);
        return;
    }
    showVideo(eng::whileAlive(*this, [this] { continueRun(); }));
}

void UIControl::continueRun() {
    // A video that ends after the offer was declined (or paid) must not raise the character.
    if (!continueOpen()) return;
    if (PlayerControl::Instance) PlayerControl::Instance->HSFun();
}

void UIControl::CloseHs() {
    buttonSound();
    if (!continueOpen()) return;
    // The player controller handles the decline when there is one; the popup is hidden directly
    // only without it.
    if (PlayerControl::Instance) PlayerControl::Instance->CloseHS();
    else show(Hs, false);
}

void UIControl::setMessage(const char* text) {
    if (txtThongbaso) txtThongbaso->text = text;
}

// --- Double coins ---

void UIControl::x2Coin() {
    buttonSound();
    if (!videoReady()) {
        showNotAds();
        return;
    }
    showVideo(eng::whileAlive(*this, [this] { doubleCoins(); }));
}

// Adds the run's coins to the stored balance and lets the gold texts climb. With 500 stored and a
// run of 120, the store goes to 620 while the texts count from 120 to 240.
void UIControl::doubleCoins() {
    // One flag serves the win and lose popups, so the coins are doubled once whichever button was
    // pressed.
    if (coinsDoubled_) return;
    coinsDoubled_ = true;
    PlayerControl* player = PlayerControl::Instance;
    const int run = player ? player->coinLocal : 0;
    int balance = run;
    if (auto* store = runtime().get<eng::PreferencesStore>()) {
        balance = addClamped(readInt(*store, SaveKeys::kCoin), run);
        writeInt(*store, SaveKeys::kCoin, balance);
    }
    if (player) player->Coin(balance);
    // The tween only moves the displayed number; the store is written above, so leaving midway
    // does not undo the reward.
    eng::Tween::run(*this, kGoldTween, static_cast<float>(run), 2.0f * static_cast<float>(run),
                    kDoubleCoinsSeconds, [this](float v) { showGold(static_cast<int>(v)); });
    show(x2CoinLose, false);
    show(x2CoinWin, false);
}

void UIControl::showGold(int coins) {
    const std::string text = std::to_string(coins);
    if (txtGoldWin) txtGoldWin->text = text;
    if (txtGoldLose) txtGoldLose->text = text;
}

// --- The no-video popup ---

void UIControl::showNotAds() { show(notads, true); }

void UIControl::CloseNotAds() {
    buttonSound();
    show(notads, false);
}

// --- Leaving the level ---

void UIControl::RePlayLose() { leave(false, 0); }
void UIControl::RePlayWin() { leave(false, -1); }
void UIControl::Next() { leave(false, 0); }
void UIControl::Home() { leave(true, 0); }

void UIControl::leave(bool home, int selectChange) {
    // leftTo_ doubles as the flag for having left: it is filled once and stays filled, so a second
    // press changes neither the store nor the destination.
    if (!leftTo_.empty()) return;
    int selected = 0;
    if (auto* store = runtime().get<eng::PreferencesStore>()) {
        // A change of -1 turns a stored 4 into 3, written back before the overlay starts because
        // the overlay reads the key itself. The scene name below is built from the same number.
        selected = addClamped(readInt(*store, SaveKeys::kSelectLevel), selectChange);
        if (selectChange != 0) writeInt(*store, SaveKeys::kSelectLevel, selected);
    }
    leftTo_ = home ? std::string(SceneNames::kMenu) : SceneNames::levelScene(selected);
    if (LoadingControl* overlay = LoadingControl::Instace) {
        // The overlay picks the scene itself once the screen is covered, from the flag and
        // "selectlevel", and goes to the menu for a level that does not exist.
        if (home) overlay->gohome = true;
        overlay->Show();
    } else {
        runtime().loadScene(leftTo_);  // a bare level without the overlay, as tests build one
    }
    buttonSound();
}

// --- Videos ---

bool UIControl::videoReady() const { return AdsControl::Instance && AdsControl::Instance->ReadyReward(); }

void UIControl::showVideo(std::function<void()> reward) {
    if (AdsControl::Instance) AdsControl::Instance->ShowRewardedAds(std::move(reward));
}

void UIControl::buttonSound() const {
    if (AudioControl::Instance) AudioControl::Instance->Button();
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
        // With index 2 and four images, 0 and 1 are full, 2 and 3 empty. Zero or less empties the
        // row, and more than the row holds fills it.
        int which = i < index ? kFullHeart : kEmptyHeart;
        if (image && which < static_cast<int>(sprHp.size()))
            image->sprite = sprHp[static_cast<size_t>(which)];
    }
}

void UIControl::ChangeCountBullet(int index) {
    if (txtBullet) txtBullet->text = std::to_string(index) + kBulletSuffix;
}

void UIControl::report(eng::Json& out) const {
    // A missing text is reported as a default Json value, which keeps it apart from a text that is
    // present but blank.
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
    out["notadsShown"] = shown(notads);
    out["moreheartShown"] = shown(moreheart);
    out["morebulletShown"] = shown(morebullet);
    out["x2CoinWinShown"] = shown(x2CoinWin);
    out["x2CoinLoseShown"] = shown(x2CoinLose);
    out["offerFill"] = imgCountDown ? eng::Json(imgCountDown->fillAmount) : eng::Json();
    // The size is tested first, so a scene with fewer than four hearts reports false without
    // reading past the list.
    out["extraHeartShown"] =
        kExtraHeartImage < imagesHp.size() && imagesHp[kExtraHeartImage] &&
        imagesHp[kExtraHeartImage]->gameObject().activeSelf();
    out["txtThongbaso"] = textOf(txtThongbaso);
    out["txtScoreWin"] = textOf(txtScoreWin);
    out["txtGoldWin"] = textOf(txtGoldWin);
    out["txtBestScore"] = textOf(txtBestScore);
    out["txtScoreLose"] = textOf(txtScoreLose);
    out["txtGoldLose"] = textOf(txtGoldLose);
    out["leftTo"] = leftTo_;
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
        .op("ChangeCountBullet", &UIControl::ChangeCountBullet)
        .op("RePlayLose", &UIControl::RePlayLose)
        .op("RePlayWin", &UIControl::RePlayWin)
        .op("Next", &UIControl::Next)
        .op("Home", &UIControl::Home)
        .op("CloseHs", &UIControl::CloseHs)
        .op("HSGold", &UIControl::HSGold)
        .op("HsAds", &UIControl::HsAds)
        .op("x2Coin", &UIControl::x2Coin)
        .op("GetMorHeart", &UIControl::GetMorHeart)
        .op("CloseNotAds", &UIControl::CloseNotAds);
}

}  // namespace game
