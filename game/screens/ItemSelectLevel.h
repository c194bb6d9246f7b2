#pragma once
// One level button of the level-select page, as the scene sets it up: its image, its number
// text and its star images. A plain record read from scene JSON:
//   {"imgBt": "Grid/L0", "txtLevel": "Grid/L0/Num", "starImg": ["Grid/L0/S0", "Grid/L0/S1", "Grid/L0/S2"]}
#include <vector>

#include "engine/core/Fields.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

struct ItemSelectLevel {
    eng::Image* imgBt = nullptr;
    eng::Text* txtLevel = nullptr;
    std::vector<eng::Image*> starImg;
};

}  // namespace game

namespace eng {

// A list of buttons is read in place: each button's references are resolved into the list's own
// entries once the file's objects exist, so the list must not be copied element by element.
template <>
struct FieldCodec<std::vector<game::ItemSelectLevel>> {
    static bool read(const Json& j, std::vector<game::ItemSelectLevel>& out, LoadContext& ctx);
    static Json write(const std::vector<game::ItemSelectLevel>& v);
};

}  // namespace eng
