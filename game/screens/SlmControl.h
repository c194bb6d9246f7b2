#pragma once
// Level select, a panel of the main menu: the levels ten to a page as numbered buttons, locked
// or open with the stars earned in them, the current level marked; a tap on an open level
// makes it the current one ("selectlevel") and opens a popup with its number, stars and best
// score, whose Play starts it through the loading overlay.
//
// The game's level count (the registered "Play n" scenes) bounds what it shows: levels at or
// past the count are drawn locked whatever "unlocklevel" says, `Next` stops at the last page
// that has a level, and a stored "selectlevel" outside the levels opens the nearest page.
//
// Nothing runs by itself: every operation is a button's (Init is the menu's level-select
// button). The panel is this component's object and stays hidden until Init.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "game/screens/ItemSelectLevel.h"
#include "game/screens/dataLevel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class SlmControl : public eng::Component {
public:
    /// Level buttons on a page.
    static constexpr int kPageSize = 10;
    /// Entries of `spr`: an open level, the current level, a locked level.
    static constexpr int kOpenSprite = 0;
    static constexpr int kCurrentSprite = 1;
    static constexpr int kLockedSprite = 2;
    /// Entries of `sprStar`.
    static constexpr int kStarNotEarned = 0;
    static constexpr int kStarEarned = 1;

    std::vector<std::string> spr;                  ///< open, current, locked button images
    std::vector<std::string> sprStar;              ///< not earned, earned
    std::vector<eng::Image*> starImg;              ///< the popup's stars
    eng::Text* leveltext = nullptr;                ///< the popup's title
    eng::Text* hightScoreTxt = nullptr;            ///< the popup's best score
    std::vector<ItemSelectLevel> itemSelectLevels; ///< the page's level buttons, in order
    eng::GameObject* PopUp = nullptr;              ///< the level popup
    /// The world each page's levels are in, shown over the page ("Meadow", "Dusk"); a page past
    /// the list shows none.
    std::vector<std::string> worldNames;
    eng::Text* txtWorld = nullptr;                 ///< where the page's world is written

    void Init();
    void Previous();
    void Next();
    void ClickLevel(int h);
    void ClickPlay();
    void ClosePopUp();
    void Close();
    void InitDataLevel(int index);

    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<SlmControl>& t);

private:
    struct Progress {
        int levels = 0;    // registered levels
        int unlocked = 0;  // "unlocklevel"
        int selected = 0;  // "selectlevel"
    };
    Progress progress() const;
    /// Level n can be opened: it exists and is not past "unlocklevel".
    static bool open(const Progress& p, long long n);
    void drawPage();
    void drawButtonImages(const Progress& p);
    void fillStars(const std::vector<eng::Image*>& images, const dataLevel& record) const;
    const std::string& sprite(const std::vector<std::string>& list, int index) const;
    /// Locked, current or open.
    const std::string& buttonSprite(const Progress& p, long long level) const;

    std::array<dataLevel, kPageSize> dataLevels{};
    int k = 0;  ///< the first level of the shown page: a multiple of kPageSize, never below 0
};

}  // namespace game
