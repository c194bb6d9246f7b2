/*
 * Keeps the main menu's coin balance, outfit choice, store panel and quit prompt in step with the
 * preferences store. At creation awake fills in missing defaults, loads the outfit record and runs
 * the daily check; start then shows the balance and the gift's rest. After that, control comes in
 * through the operations registered in describe. The worn outfit lives in the store, so a choice
 * is written first and the skin is worked out from it. The balance is also held in a field, which
 * changes only through Coin, so that field, store and text move together.
 */
#include "game/screens/MenuControl.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Tween.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/screens/OutfitSkin.h"
#include "game/screens/SavedState.h"
#include "game/services/AudioControl.h"

namespace game {

namespace {

// Object fields start out null, so a scene that leaves one unset simply has nothing to switch.
void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }

void buttonSound() {
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

}  // namespace

// Being a member, this can register the private pn_Store too. The balance is not in the table,
// because start takes it from the store.
void MenuControl::describe(eng::TypeBuilder<MenuControl>& t) {
    t.field("_skin", &MenuControl::_skin)
        .field("dailyObj", &MenuControl::dailyObj)
        .field("collectInvi", &MenuControl::collectInvi)
        .field("collectActive", &MenuControl::collectActive)
        .field("x2", &MenuControl::x2)
        .field("notads", &MenuControl::notads)
        .field("comback", &MenuControl::comback)
        .field("pn_quit", &MenuControl::pn_quit)
        .field("txtCoin", &MenuControl::txtCoin)
        .field("txtCoinBonus", &MenuControl::txtCoinBonus)
        .field("timeBonusTxt", &MenuControl::timeBonusTxt)
        .field("animCoin", &MenuControl::animCoin)
        .field("panel_rate", &MenuControl::panel_rate)
        .field("star1", &MenuControl::star1)
        .field("star2", &MenuControl::star2)
        .field("star3", &MenuControl::star3)
        .field("star4", &MenuControl::star4)
        .field("star5", &MenuControl::star5)
        .field("select", &MenuControl::select)
        .field("tap_toselect", &MenuControl::tap_toselect)
        .field("listdata", &MenuControl::listdata)
        .field("pn_Store", &MenuControl::pn_Store)
        .op("Load_data", &MenuControl::Load_data)
        .op("Load_Button", &MenuControl::Load_Button)
        .op("Save_Store", &MenuControl::Save_Store)
        .op("Tap_toselect", &MenuControl::Tap_toselect)
        .op("Load_sk", &MenuControl::Load_sk)
        .op("btn_store", &MenuControl::btn_store)
        .op("ext_store", &MenuControl::ext_store)
        .op("btn_quit", &MenuControl::btn_quit)
        .op("Yes_quit", &MenuControl::Yes_quit)
        .op("No_Quit", &MenuControl::No_Quit);
    describeRewards(t);
}

void MenuControl::awake() {
    slot_.claim(this);
    auto* store = runtime().get<eng::PreferencesStore>();
    // The defaults go in before Load_data and CheckDayLogin, which read "Player" and "Count_Day"
    // back.
    if (store) {
        writeMenuDefaultIfMissing(*store, SaveKeys::kCountDay);
        writeMenuDefaultIfMissing(*store, SaveKeys::kPlayer);
    }
    Load_data();
    // After the outfit record is read: the check needs to know whether the seventh reward is owned.
    CheckDayLogin();
    // From the seventh day on there is nothing to double.
    if (store && readInt(*store, SaveKeys::kCountDay) > 6) {
        // CheckDayLogin has just switched x2 on, so hiding it works only after that call. A count
        // of 6 leaves the button visible, 7 hides it.
        show(collectActive, false);
        show(x2, false);
    }
}

void MenuControl::start() {
    const auto* store = runtime().get<eng::PreferencesStore>();
    // Without a store the menu shows 0, and Coin then writes nothing.
    Coin(store ? readInt(*store, SaveKeys::kCoin) : 0);
    showGiftRest();
}

void MenuControl::Coin(int value) {
    coin = value;
    if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kCoin, value);
    if (txtCoin) txtCoin->text = std::to_string(value);
}

void MenuControl::GainCoins(int amount) {
    // The sum starts from the field, not from the store: the daily payout has already stored its
    // new balance when it calls this, and reading that back would add the gain twice.
    const int from = coin;
    // A balance near the top of 32 bits stops there instead of wrapping negative.
    const long long sum = static_cast<long long>(from) + amount;
    const int to = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    // The full balance is stored before the count-up starts, so leaving the menu halfway loses no
    // coins. Coin also puts the final figure in the text, which the next line sets back to the old
    // one. With 100 coins and a gain of 200, the store has 300 at once while the text goes 300,
    // 100 and then climbs.
    Coin(to);
    CallBackGold(static_cast<float>(from));
    // A float holds whole numbers exactly only up to 16777216, so the closing callback writes the
    // text again from the integer. The name "coins" is also what report looks up to tell whether
    // the count is running.
    eng::Tween::run(*this, "coins", static_cast<float>(from), static_cast<float>(to), kCountUpSeconds,
                    [this](float v) { CallBackGold(v); }, [this, to] {
                        if (txtCoin) txtCoin->text = std::to_string(to);
                    });
    if (animCoin) animCoin->play(kCoinRunState, -1);
}

void MenuControl::CallBackGold(float v) {
    // The cast drops the fraction, so 149.9 is shown as 149.
    if (txtCoin) txtCoin->text = std::to_string(static_cast<long long>(v));
}

void MenuControl::Load_data() {
    const auto* store = runtime().get<eng::PreferencesStore>();
    const std::string text = store ? readText(*store, SaveKeys::kDataStore) : std::string();
    // An empty text leaves listdata as it is without a log line; a text that fails to parse also
    // leaves it, but logs the reason.
    if (!text.empty()) {
        std::string why;
        if (auto record = ListDataStore::parse(text, &why)) listdata = *record;
        else eng::logLine("menu: \"data_store\" is not an outfit record (" + why + "); keeping the default");
    }
    // Runs whether or not a record was read, since the controls depend on "Player" as well.
    Load_Button();
}

void MenuControl::Load_Button() {
    const auto* store = runtime().get<eng::PreferencesStore>();
    // "Player" counts from 1 and slots from 0. A stored 2 marks slot 1 and offers the wear button
    // on the others; 0 matches no slot, so no marker is lit.
    const int worn = store ? readInt(*store, SaveKeys::kPlayer) : 0;
    // Lists shorter or longer than the record are walked only as far as both reach.
    const size_t slots = listdata.player.size();
    for (size_t i = 0; i < std::min(slots, tap_toselect.size()); ++i)
        show(tap_toselect[i], worn != static_cast<int>(i) + 1);
    for (size_t i = 0; i < std::min(slots, select.size()); ++i)
        show(select[i], worn == static_cast<int>(i) + 1);
}

void MenuControl::Save_Store() {
    // Writes the record as it stands in memory, so listdata has to be changed before the call, as
    // CollectInvi does through claimOutfit.
    if (auto* store = runtime().get<eng::PreferencesStore>()) saveOutfitRecord(*store, listdata);
}

void MenuControl::Tap_toselect(int id) {
    buttonSound();
    // Ids 0 to 2 are stored as 1 to 3, the values skinForPlayer has a skin for.
    if (id >= 0 && id < kWearableSlots) {
        if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kPlayer, id + 1);
        // Must follow the write, because the skin is chosen from the stored "Player" and not from
        // id.
        Load_sk();
    }
    const size_t slots = std::min({select.size(), tap_toselect.size(), listdata.player.size()});
    for (size_t i = 0; i < slots; ++i) {
        // Slots not marked in the record keep whatever their two controls show now.
        if (!listdata.player[i]) continue;
        const bool worn = static_cast<int>(i) == id;
        show(select[i], worn);
        show(tap_toselect[i], !worn);
    }
}

void MenuControl::Load_sk() { dressInWornOutfit(_skin, runtime()); }

void MenuControl::btn_store() {
    buttonSound();
    show(pn_Store, true);
}

void MenuControl::ext_store() {
    show(pn_Store, false);
    buttonSound();
}

void MenuControl::btn_quit() {
    buttonSound();
    // Only opens the confirmation; the program ends through Yes_quit.
    show(pn_quit, true);
}

void MenuControl::Yes_quit() {
    // The frame ends normally, so the store commits what this frame wrote before the program goes.
    runtime().requestQuit();
}

void MenuControl::No_Quit() {
    show(pn_quit, false);
    buttonSound();
}

void MenuControl::report(eng::Json& out) const {
    out["coin"] = coin;
    // A missing text gives a JSON null, which keeps it apart from a text that is empty.
    out["txtCoin"] = txtCoin ? eng::Json(txtCoin->text) : eng::Json();
    out["skin"] = _skin ? eng::Json(_skin->skin) : eng::Json();
    eng::Json markers = eng::Json::array(), wear = eng::Json::array();
    // Unlike Load_Button, this walks the whole list, so entries past the record's length are
    // reported too, and null ones count as not shown.
    for (const auto* o : select) markers.push_back(shown(o));
    for (const auto* o : tap_toselect) wear.push_back(shown(o));
    out["select"] = markers;
    out["tap_toselect"] = wear;
    out["storeShown"] = shown(pn_Store);
    out["quitShown"] = shown(pn_quit);
    out["dailyShown"] = shown(dailyObj);
    out["notadsShown"] = shown(notads);
    out["combackShown"] = shown(comback);
    out["rateShown"] = shown(panel_rate);
    out["counting"] = isRoutineRunning("coins");
    reportRewards(out);
}

}  // namespace game
