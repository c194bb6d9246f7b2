#pragma once
// The scene-format JSON of a level, worked out from its map before anything is built: the
// runtime then builds it like any scene file, so templates, overrides and references behave
// exactly as they do there. Every check that needs the map or the templates happens here.
#include <string>

#include "engine/core/Fields.h"

namespace eng {
class Runtime;
class TiledMap;
struct TiledObject;
struct TiledProperty;
}  // namespace eng

namespace game {

class LevelScene {
public:
    /// The world position the player starts at, when the map names none: two tiles in from the
    /// left, two up.
    static constexpr float kDefaultStartOffset = 2.0f;
    /// Tiles of scenery layers draw behind the character, solid ones in front of the background.
    static constexpr const char* kTileSortingLayer = "Default";

    LevelScene(eng::Runtime& rt, const eng::TiledMap& map) : rt_(rt), map_(map) {}

    /// The objects list; false with "<file>: <where>: <what>" when the map cannot be played.
    bool make(eng::Json& objects, std::string& error);

    /// The name a level object gets in the scene (also what an "object" property resolves to).
    static std::string objectName(const eng::TiledObject& o);
    /// The sprite a tile image path names: "../art/tiles/box.svg" is "tiles/box".
    static std::string spriteName(const std::string& imagePath);

private:
    bool addRig(eng::Json& out, std::string& error);
    /// Refuses limits that are reversed or leave the map; a default crossed by a written
    /// limit gives way to it.
    bool checkCameraLimits(float limits[4], const bool given[4], float w, float h, std::string& error) const;
    void addTiles(eng::Json& out);
    void addGround(eng::Json& out);
    bool addObject(const eng::TiledObject& o, eng::Json& out, std::string& error);
    bool overridesFor(const eng::TiledObject& o, const eng::Json& templ, eng::Json& override,
                      std::string& error) const;
    eng::Json propertyValue(const eng::TiledProperty& p) const;
    std::string where(const eng::TiledObject& o) const;

    eng::Runtime& rt_;
    const eng::TiledMap& map_;
    eng::Vec2 start_;
};

}  // namespace game
