/*
 * Draws one reward tile by comparing its Day with the stored day count, and reports the result.
 * With a count of 3, tile 2 gets the overlay, tile 3 the sprite for today and tile 4 the plain
 * one.
 */
#include "game/screens/Daily_Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "game/screens/SavedState.h"

namespace game {

void Daily_Item::Load_Data() {
    img = gameObject().getComponent<eng::Image>();
    auto* store = runtime().get<eng::PreferencesStore>();
    // Without a store the count is 0, so tiles 1 to 7 all come out plain.
    const int next = store ? readInt(*store, SaveKeys::kCountDay) : 0;
    if (Day < next) {
        if (bg) bg->setActive(true);
        // A collected tile keeps whatever sprite it had.
        return;
    }
    if (bg) bg->setActive(false);
    const std::size_t which = Day == next ? kTodaySprite : kPlainSprite;
    // A sprite list too short for the chosen entry leaves the image unchanged.
    if (img && which < _sp.size()) img->sprite = _sp[which];
}

void Daily_Item::report(eng::Json& out) const {
    out["Day"] = Day;
    out["collected"] = bg && bg->activeSelf();
    out["sprite"] = img ? eng::Json(img->sprite) : eng::Json();
}

void Daily_Item::describe(eng::TypeBuilder<Daily_Item>& t) {
    t.field("bg", &Daily_Item::bg)
        .field("Day", &Daily_Item::Day)
        .field("_sp", &Daily_Item::_sp)
        .op("Load_Data", &Daily_Item::Load_Data);
}

}  // namespace game
