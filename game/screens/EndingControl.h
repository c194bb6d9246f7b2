#pragma once
// The short screen after the last level is won: the character in the worn outfit, the stars
// earned across all the game's levels and the coins the player holds, and a button back to the
// menu through the loading overlay. The win popup's Next of the last level leads here (the
// overlay loads it when the selected level is one past the last).
//
// When the engine calls in:
//   start   counts the stars of every level's record and reads the balance, writes both texts
//           and dresses the character; nothing is written to the store
// `Home` is the menu button's.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class EndingControl : public eng::Component {
public:
    /// Stars a level can give.
    static constexpr int kStarsPerLevel = 3;

    eng::Text* txtStars = nullptr;         ///< "57/60": stars earned of all there are
    eng::Text* txtCoins = nullptr;         ///< the balance
    eng::Image* imgCharacter = nullptr;
    std::vector<std::string> sprCharacter; ///< the character in outfits 1, 2 and 3

    void Home();

    void start() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<EndingControl>& t);

private:
    int stars_ = 0;
    int levels_ = 0;
    int coins_ = 0;
};

}  // namespace game
