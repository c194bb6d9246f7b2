/*
 * Shows the levels in pages of buttons, with a popup for the level chosen. Init, Previous and Next
 * settle the page's first level in k, reload dataLevels and then draw; the order matters because
 * drawing takes the stars from those records. Level counts and progress are not kept but read
 * again whenever they are needed. ClickLevel stores the choice and fills the popup from the
 * records already loaded, and ClickPlay hands over to the loading overlay.
 */
#include "game/screens/SlmControl.h"

#include <algorithm>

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

namespace {

void buttonSound() {
    if (AudioControl::Instance) AudioControl::Instance->Button();
}

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

/// The first level of the page that holds `level`, for a level that exists (levels >= 1).
int pageOf(int level, int levels) {
    // A stored level past the end is pulled back to the last one. With no levels the inner max
    // keeps the upper bound at 0, because clamp needs low <= high.
    const int clamped = std::clamp(level, 0, std::max(levels - 1, 0));
    // Integer division drops the remainder: were a page 10 levels long, level 23 would give 23 /
    // 10 * 10 = 20.
    return clamped / SlmControl::kPageSize * SlmControl::kPageSize;
}

}  // namespace

void SlmControl::describe(eng::TypeBuilder<SlmControl>& t) {
    t.field("spr", &SlmControl::spr)
        .field("sprStar", &SlmControl::sprStar)
        .field("starImg", &SlmControl::starImg)
        .field("leveltext", &SlmControl::leveltext)
        .field("hightScoreTxt", &SlmControl::hightScoreTxt)
        .field("itemSelectLevels", &SlmControl::itemSelectLevels)
        .field("PopUp", &SlmControl::PopUp)
        .field("worldNames", &SlmControl::worldNames)
        .field("txtWorld", &SlmControl::txtWorld)
        .op("Init", &SlmControl::Init)
        .op("Previous", &SlmControl::Previous)
        .op("Next", &SlmControl::Next)
        .op("ClickLevel", &SlmControl::ClickLevel)
        .op("ClickPlay", &SlmControl::ClickPlay)
        .op("ClosePopUp", &SlmControl::ClosePopUp)
        .op("Close", &SlmControl::Close)
        .op("InitDataLevel", &SlmControl::InitDataLevel);
}

SlmControl::Progress SlmControl::progress() const {
    Progress p;
    p.levels = SceneNames::levelCount(runtime());
    if (const auto* store = runtime().get<eng::PreferencesStore>()) {
        p.unlocked = readInt(*store, SaveKeys::kUnlockLevel);
        p.selected = readInt(*store, SaveKeys::kSelectLevel);
    }
    return p;
}

// Both bounds are needed: with 20 levels and unlocked at 20, index 20 passes the second test but
// has no scene. The wide type lets callers add a button index to k without int overflow.
bool SlmControl::open(const Progress& p, long long n) { return n < p.levels && n <= p.unlocked; }

const std::string& SlmControl::sprite(const std::vector<std::string>& list, int index) const {
    // The function returns a reference, so the empty answer for an index outside the list must
    // outlive the call.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : none;
}

const std::string& SlmControl::buttonSprite(const Progress& p, long long level) const {
    // The lock is tested first, so a selected level that is not open still shows as locked.
    if (!open(p, level)) return sprite(spr, kLockedSprite);
    return sprite(spr, level == p.selected ? kCurrentSprite : kOpenSprite);
}

void SlmControl::Init() {
    buttonSound();
    gameObject().setActive(true);
    const Progress p = progress();
    // Opens on the page holding the selected level, wherever the player had paged to before.
    k = pageOf(p.selected, p.levels);
    InitDataLevel(0);
    drawPage();
}

void SlmControl::Previous() {
    buttonSound();
    if (k <= 0) return;
    k -= kPageSize;
    InitDataLevel(0);
    drawPage();
}

void SlmControl::Next() {
    buttonSound();
    // Past the last page that has a level there is nothing to show.
    if (k + kPageSize >= progress().levels) return;
    k += kPageSize;
    InitDataLevel(0);
    drawPage();
}

void SlmControl::InitDataLevel(int) {
    // The page is taken from k alone, so k must be set before the call. Clearing first leaves
    // fresh records, not the previous page's, in slots without a button, and in every slot when
    // there is no store.
    dataLevels = {};
    const auto* store = runtime().get<eng::PreferencesStore>();
    if (!store) return;
    const size_t n = std::min<size_t>(itemSelectLevels.size(), kPageSize);
    for (size_t i = 0; i < n; ++i) dataLevels[i] = loadLevelRecord(*store, k + static_cast<int>(i));
}

void SlmControl::fillStars(const std::vector<eng::Image*>& images, const dataLevel& record) const {
    // Earned stars fill from the left: they show how many, not which.
    size_t next = 0;
    for (bool earned : record.star) {
        // With the first and third stars earned, images 0 and 1 light up. A null image still uses
        // up a place, and earned stars beyond the last image are dropped.
        if (!earned || next >= images.size()) continue;
        if (images[next]) images[next]->sprite = sprite(sprStar, kStarEarned);
        ++next;
    }
    // The remaining images are reset explicitly, as they may still show another level's stars.
    for (; next < images.size(); ++next)
        if (images[next]) images[next]->sprite = sprite(sprStar, kStarNotEarned);
}

void SlmControl::drawPage() {
    const Progress p = progress();
    if (txtWorld) {
        const size_t page = static_cast<size_t>(k / kPageSize);
        // A page without a name of its own blanks the text, so the previous page's name does not
        // linger.
        txtWorld->text = page < worldNames.size() ? worldNames[page] : std::string();
    }
    const size_t n = std::min<size_t>(itemSelectLevels.size(), kPageSize);
    for (size_t i = 0; i < n; ++i) {
        const ItemSelectLevel& item = itemSelectLevels[i];
        const long long level = static_cast<long long>(k) + static_cast<long long>(i);
        const bool unlocked = open(p, level);
        if (item.imgBt) item.imgBt->sprite = buttonSprite(p, level);
        if (item.txtLevel) {
            // On a locked button the number and stars are only hidden; their old contents stay
            // until a redraw finds the level open.
            item.txtLevel->gameObject().setActive(unlocked);
            if (unlocked) item.txtLevel->text = std::to_string(level + 1);
        }
        for (eng::Image* star : item.starImg)
            if (star) star->gameObject().setActive(unlocked);
        if (unlocked) fillStars(item.starImg, dataLevels[i]);
    }
}

// Moves the current mark after a choice by redrawing each button's sprite. Stars and number texts
// do not depend on the selection, so they are left alone.
void SlmControl::drawButtonImages(const Progress& p) {
    const size_t n = std::min<size_t>(itemSelectLevels.size(), kPageSize);
    for (size_t i = 0; i < n; ++i) {
        const ItemSelectLevel& item = itemSelectLevels[i];
        const long long level = static_cast<long long>(k) + static_cast<long long>(i);
        if (item.imgBt) item.imgBt->sprite = buttonSprite(p, level);
        if (!open(p, level) && item.txtLevel) item.txtLevel->gameObject().setActive(false);
    }
}

void SlmControl::ClickLevel(int h) {
    buttonSound();
    Progress p = progress();
    // h indexes both the buttons and dataLevels, so it must lie within both sizes. The sound has
    // already played by then, so a refused tap is still heard.
    if (h < 0 || h >= kPageSize || h >= static_cast<int>(itemSelectLevels.size())) return;
    const int level = k + h;
    if (!open(p, level)) return;  // a locked level does nothing more
    if (auto* store = runtime().get<eng::PreferencesStore>()) writeInt(*store, SaveKeys::kSelectLevel, level);
    // p was read before the write, so it is brought up to date by hand; otherwise the old button
    // would keep the current mark.
    p.selected = level;
    drawButtonImages(p);
    // The records loaded for the page are reused here, so dataLevels must still belong to the page
    // k points at.
    fillStars(starImg, dataLevels[h]);
    if (leveltext) leveltext->text = "Level " + std::to_string(level + 1);
    if (hightScoreTxt) hightScoreTxt->text = std::to_string(dataLevels[h].bestScore);
    show(PopUp, true);
}

void SlmControl::ClickPlay() {
    if (LoadingControl* overlay = LoadingControl::Instace) {
        overlay->Show();
        overlay->Load_skin();
    }
    buttonSound();
}

void SlmControl::ClosePopUp() {
    show(PopUp, false);
    buttonSound();
}

void SlmControl::Close() {
    gameObject().setActive(false);
    buttonSound();
}

void SlmControl::report(eng::Json& out) const {
    const Progress p = progress();
    out["shown"] = gameObject().activeSelf();
    out["k"] = k;
    out["levels"] = p.levels;
    out["selectlevel"] = p.selected;
    out["unlocklevel"] = p.unlocked;
    out["popUpShown"] = PopUp && PopUp->activeSelf();
    out["leveltext"] = leveltext ? eng::Json(leveltext->text) : eng::Json();
    out["hightScoreTxt"] = hightScoreTxt ? eng::Json(hightScoreTxt->text) : eng::Json();
    out["world"] = txtWorld ? eng::Json(txtWorld->text) : eng::Json();
    // Each button as a player sees it: "locked", or its number with "*" for current and the
    // stars as 1 (earned) and 0.
    eng::Json buttons = eng::Json::array();
    for (const ItemSelectLevel& item : itemSelectLevels) {
        eng::Json b;
        b["sprite"] = item.imgBt ? eng::Json(item.imgBt->sprite) : eng::Json();
        const bool numbered = item.txtLevel && item.txtLevel->gameObject().activeSelf();
        b["number"] = numbered ? eng::Json(item.txtLevel->text) : eng::Json();
        std::string stars;
        // Read back from the sprites drawn, not from the records, so the report tells what is on
        // screen. Hidden stars add no character, which leaves a locked button with an empty text.
        for (const eng::Image* s : item.starImg)
            if (s && s->gameObject().activeSelf()) stars += s->sprite == sprite(sprStar, kStarEarned) ? '1' : '0';
        b["stars"] = stars;
        buttons.push_back(b);
    }
    out["buttons"] = buttons;
    std::string popupStars;
    // Unlike the buttons' stars, these are listed without asking whether they are active, so a
    // closed popup still reports its last filling.
    for (const eng::Image* s : starImg)
        if (s) popupStars += s->sprite == sprite(sprStar, kStarEarned) ? '1' : '0';
    out["popUpStars"] = popupStars;
}

}  // namespace game
