// The daily popup's tiles draw themselves from the ladder's next day when the popup is first
// shown: collected days before it, the day to collect, plain days after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/GameRegistry.h"
#include "game/screens/Daily_Item.h"
#include "support/TestRuntime.h"

namespace {

/// One letter a tile: c collected, T the day to collect, . plain.
std::string drawTiles(int countDay, bool setKey = true) {
    auto rt = test::makeRuntime(TR_TEST_DATA "/screens");
    eng::registerEngineKinds(rt->registry());
    game::registerGameComponents(rt->registry());
    auto* store = rt->add(eng::PreferencesStore::inMemory());
    eng::GameObject* popup = rt->instantiate(std::string("DailyTiles"), {});
    if (!popup) return "no popup";
    // The key is written after the popup exists and before it is shown: the tiles read it then.
    if (setKey) store->setInt("Count_Day", countDay);
    popup->setActive(true);
    std::string out;
    for (int d = 1; d <= 7; ++d) {
        eng::Json r;
        popup->find("Day" + std::to_string(d))->getComponent<game::Daily_Item>()->report(r);
        const bool collected = r["collected"].get<bool>();
        out += collected ? 'c' : r["sprite"].get<std::string>() == "today" ? 'T' : '.';
    }
    return out;
}

TEST(DailyItemTest, TilesShowCollectedDaysTheDayToCollectAndPlainDays) {
    struct Case {
        int countDay;
        const char* tiles;
    } cases[] = {
        {1, "T......"}, {4, "cccT..."}, {6, "cccccT."}, {7, "ccccccT"}, {9, "ccccccc"}, {0, "......."},
    };
    for (const auto& c : cases) EXPECT_EQ(drawTiles(c.countDay), c.tiles) << "Count_Day " << c.countDay;
    EXPECT_EQ(drawTiles(0, false), ".......");  // a missing key reads as 0
}

}  // namespace
