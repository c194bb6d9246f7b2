/*
 * Converts between a JSON array and the level-select page's list of buttons. Reading handles each
 * entry's references through the codecs of their own types, and a bad entry fails the whole read
 * without stopping the entries after it. Writing produces the same three keys.
 */
#include "game/screens/ItemSelectLevel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

bool FieldCodec<std::vector<game::ItemSelectLevel>>::read(const Json& j, std::vector<game::ItemSelectLevel>& out,
                                                          LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected a list of level buttons, got " + j.dump());
        return false;
    }
    // The list gets its full length before any reference is read: growing it entry by entry could
    // move the entries while references are still to be resolved into them.
    out.assign(j.size(), game::ItemSelectLevel{});
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        if (!item.is_object()) {
            ctx.error("a level button is {\"imgBt\", \"txtLevel\", \"starImg\"}, got " + item.dump());
            ok = false;
            continue;
        }
        game::ItemSelectLevel& slot = out[i];
        // An absent key keeps its null or empty default and is no error. The codec stands left of
        // && so that it runs even after an earlier failure.
        if (auto it = item.find("imgBt"); it != item.end()) ok = FieldCodec<Image*>::read(*it, slot.imgBt, ctx) && ok;
        if (auto it = item.find("txtLevel"); it != item.end())
            ok = FieldCodec<Text*>::read(*it, slot.txtLevel, ctx) && ok;
        if (auto it = item.find("starImg"); it != item.end())
            ok = FieldCodec<std::vector<Image*>>::read(*it, slot.starImg, ctx) && ok;
    }
    return ok;
}

Json FieldCodec<std::vector<game::ItemSelectLevel>>::write(const std::vector<game::ItemSelectLevel>& v) {
    Json a = Json::array();
    for (const auto& item : v)
        a.push_back({{"imgBt", FieldCodec<Image*>::write(item.imgBt)},
                     {"txtLevel", FieldCodec<Text*>::write(item.txtLevel)},
                     {"starImg", FieldCodec<std::vector<Image*>>::write(item.starImg)}});
    return a;
}

}  // namespace eng
