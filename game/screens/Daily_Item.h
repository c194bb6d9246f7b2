#pragma once
// One day tile of the daily reward popup. At its creation (the first time the popup is shown in
// the scene) it draws itself from "Count_Day": days before it wear the collected overlay `bg`;
// the day to collect takes the sprite `_sp[1]`, the days after it `_sp[0]`. It is drawn once:
// a reward collected while the popup is open closes the popup, and the next menu draws anew.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Image;
}

namespace game {

class Daily_Item : public eng::Component {
public:
    /// Entries of `_sp`.
    static constexpr std::size_t kPlainSprite = 0;
    static constexpr std::size_t kTodaySprite = 1;

    void Load_Data();

    void awake() override { Load_Data(); }
    void report(eng::Json& out) const override;
    static void describe(eng::TypeBuilder<Daily_Item>& t);

private:
    eng::GameObject* bg = nullptr;  ///< the collected overlay
    int Day = 0;                    ///< 1 to 7
    eng::Image* img = nullptr;      ///< the tile's own image, taken at creation
    std::vector<std::string> _sp;   ///< plain tile, the tile of the day to collect
};

}  // namespace game
