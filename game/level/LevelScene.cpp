#include "game/level/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"
#include "engine/level/TiledMap.h"
#include "engine/physics/TileMerge.h"
#include "game/Tags.h"
#include "game/level/LevelLoader.h"

namespace game {
namespace {

constexpr const char* kGroundTag = Tags::kGround;
/// The longest run of equal tiles drawn as one picture: short enough that pictures off screen are
/// skipped and that the painter (which draws at most 64 repeats of a texture) draws all of it.
constexpr int kTilesPerPicture = 16;
/// A property the builder reads itself: which way an object faces at the start.
constexpr const char* kFacingProperty = "facing";
/// An enemy's patrol line: [left x, right x].
constexpr const char* kPatrolProperty = "LimitX";
// Where the camera looks from.
constexpr float kCameraDepth = -10.0f;
constexpr const char* kCameraLimits[] = {"minX", "maxX", "minY", "maxY"};

/// A world coordinate for a message: at most two decimals, no trailing zeros.
std::string worldUnits(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

eng::Json vec3(eng::Vec2 p, float z = 0.0f) { return eng::Json::array({p.x, p.y, z}); }

/// A number-valued map property, or `fallback`.
float mapNumber(const eng::TiledProperties& props, const char* name, float fallback) {
    const eng::TiledProperty* p = props.find(name);
    if (!p) return fallback;
    if (auto d = std::get_if<double>(&p->value)) return static_cast<float>(*d);
    if (auto i = std::get_if<std::int32_t>(&p->value)) return static_cast<float>(*i);
    return fallback;
}

/// The editor has no list properties: a text of numbers between commas ("3.5, 12") is a list of
/// numbers (a patrol line); any other text stays text.
eng::Json listOrText(const std::string& text) {
    if (text.find(',') == std::string::npos) return text;
    eng::Json list = eng::Json::array();
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        char* end = nullptr;
        const double v = std::strtod(item.c_str(), &end);
        if (end == item.c_str()) return text;
        while (*end == ' ') ++end;
        if (*end != '\0') return text;
        list.push_back(v);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return list;
}

}  // namespace

std::string LevelScene::objectName(const eng::TiledObject& o) {
    return (o.name.empty() ? o.kind() : o.name) + " " + std::to_string(o.id);
}

std::string LevelScene::spriteName(const std::string& imagePath) {
    std::string s = imagePath;
    if (auto at = s.rfind("art/"); at != std::string::npos) s = s.substr(at + 4);
    else if (auto slash = s.rfind('/'); slash != std::string::npos) s = "tiles/" + s.substr(slash + 1);
    else s = "tiles/" + s;
    if (auto dot = s.rfind('.'); dot != std::string::npos && dot > s.rfind('/') + 1) s.resize(dot);
    return s;
}

std::string LevelScene::where(const eng::TiledObject& o) const {
    return map_.file + ": object " + std::to_string(o.id) + (o.kind().empty() ? "" : " (" + o.kind() + ")");
}

bool LevelScene::make(eng::Json& objects, std::string& error) {
    objects = eng::Json::array();
    const eng::TiledCoords coords = map_.coords();
    // The start first: the rig is placed at it.
    const eng::TiledObject* startObject = nullptr;
    for (const auto& layer : map_.objectLayers)
        for (const auto& o : layer.objects) {
            if (o.kind() != LevelLoader::kStartType) continue;
            if (startObject) {
                error = where(o) + ": a second player start (the first is object " +
                        std::to_string(startObject->id) + ")";
                return false;
            }
            startObject = &o;
        }
    start_ = startObject ? coords.place(*startObject).position
                         : eng::Vec2{kDefaultStartOffset, kDefaultStartOffset};

    if (!addRig(objects, error)) return false;
    addTiles(objects);
    addGround(objects);
    for (const auto& layer : map_.objectLayers) {
        if (!layer.visible) continue;
        for (const auto& o : layer.objects)
            if (!addObject(o, objects, error)) return false;
    }
    // The character last: the HUD, the rig and the level's objects exist when it wakes.
    objects.push_back({{"template", LevelLoader::kPlayerTemplate}, {"position", vec3(start_)}});
    return true;
}

bool LevelScene::addRig(eng::Json& out, std::string& error) {
    std::string mainCamera = LevelLoader::kMainCameraTemplate;
    std::string audio = LevelLoader::kAudioTemplate;
    if (const eng::TiledProperty* world = map_.properties.find(LevelLoader::kWorldProperty)) {
        const std::string* name = std::get_if<std::string>(&world->value);
        if (!name || name->empty()) {
            error = map_.file + ": map property \"" + LevelLoader::kWorldProperty + "\" must be the text naming a world";
            return false;
        }
        mainCamera += LevelLoader::kWorldSeparator + *name;
        std::string why;
        if (!rt_.templateJson(mainCamera, why)) {
            error = map_.file + ": the world \"" + *name + "\" has no camera template " + mainCamera + ": " + why;
            return false;
        }
        const std::string worldAudio = audio + LevelLoader::kWorldSeparator + *name;
        if (rt_.templateJson(worldAudio, why)) audio = worldAudio;
    }
    for (const std::string& name : {std::string(LevelLoader::kCameraTemplate), mainCamera,
                                    std::string(LevelLoader::kHudTemplate), audio,
                                    std::string(LevelLoader::kPlayerTemplate)}) {
        std::string why;
        if (!rt_.templateJson(name, why)) {
            error = map_.file + ": the level rig is missing: " + why;
            return false;
        }
    }

    const float w = static_cast<float>(map_.width);
    const float h = static_cast<float>(map_.height);
    const float halfW = LevelLoader::kHalfViewWidth;
    const float halfH = LevelLoader::kHalfViewHeight;
    float limits[4] = {halfW, std::max(halfW, w - halfW), halfH, std::max(halfH, h - halfH)};
    eng::Json camera = eng::Json::object();
    bool given[4] = {};
    for (int i = 0; i < 4; ++i) {
        const eng::TiledProperty* p = map_.properties.find(kCameraLimits[i]);
        if (p && !std::holds_alternative<double>(p->value) && !std::holds_alternative<std::int32_t>(p->value)) {
            error = map_.file + ": map property \"" + kCameraLimits[i] + "\" must be a number (world units)";
            return false;
        }
        given[i] = p != nullptr;
        limits[i] = mapNumber(map_.properties, kCameraLimits[i], limits[i]);
    }
    if (!checkCameraLimits(limits, given, w, h, error)) return false;
    for (int i = 0; i < 4; ++i) camera[kCameraLimits[i]] = limits[i];
    eng::Vec2 camAt{std::clamp(start_.x, camera["minX"].get<float>(), camera["maxX"].get<float>()),
                    std::clamp(start_.y, camera["minY"].get<float>(), camera["maxY"].get<float>())};
    out.push_back({{"template", LevelLoader::kCameraTemplate},
                   {"position", vec3(camAt, kCameraDepth)},
                   {"override", {{"CameraControl", camera}}}});
    out.push_back({{"template", mainCamera}, {"position", vec3(camAt, kCameraDepth)}});
    out.push_back({{"template", LevelLoader::kHudTemplate}});
    out.push_back({{"template", audio}});
    // The pause is the game's own, not a level's part: a level set without it still plays.
    if (std::string why; rt_.templateJson(LevelLoader::kPauseTemplate, why))
        out.push_back({{"template", LevelLoader::kPauseTemplate}});
    return true;
}

bool LevelScene::checkCameraLimits(float limits[4], const bool given[4], float w, float h,
                                   std::string& error) const {
    // The rig keeps the character within these limits, so limits that are reversed or leave the
    // map would hold it off the ground, falling for ever (and reversed ones are no range at all).
    // A map smaller than the view is shown whole, so its limits may reach as far as a view does.
    const float sizes[2] = {std::max(w, 2 * LevelLoader::kHalfViewWidth), std::max(h, 2 * LevelLoader::kHalfViewHeight)};
    for (int axis = 0; axis < 2; ++axis) {
        const int low = 2 * axis, high = low + 1;
        auto say = [&](const std::string& what) {
            error = map_.file + ": map properties \"" + kCameraLimits[low] + "\" and \"" +
                    kCameraLimits[high] + "\": " + what;
            return false;
        };
        for (int i : {low, high}) {
            if (!given[i]) continue;
            if (!std::isfinite(limits[i]) || limits[i] < 0 || limits[i] > sizes[axis])
                return say(std::string(kCameraLimits[i]) + " " + worldUnits(limits[i]) + " is off the map (0 to " +
                           worldUnits(sizes[axis]) + " world units)");
        }
        // A default yields to a limit the designer wrote, as the lower one does in a map
        // smaller than the view.
        if (given[low] && !given[high]) limits[high] = std::max(limits[high], limits[low]);
        if (given[high] && !given[low]) limits[low] = std::min(limits[low], limits[high]);
        if (limits[low] > limits[high])
            return say(worldUnits(limits[low]) + " is past " + worldUnits(limits[high]) + "; the lower limit comes first");
    }
    return true;
}

void LevelScene::addTiles(eng::Json& out) {
    // One picture per run of equal tiles in a row: a level of a few thousand tiles stays a few
    // hundred objects.
    const float top = static_cast<float>(map_.height);
    for (const auto& layer : map_.tileLayers) {
        if (!layer.visible) continue;
        eng::Json tiles = eng::Json::array();
        for (int row = 0; row < layer.height; ++row) {
            int col = 0;
            while (col < layer.width) {
                const std::uint32_t gid = layer.gidAt(col, row);
                if (gid == 0) {
                    ++col;
                    continue;
                }
                int run = 1;
                while (col + run < layer.width && run < kTilesPerPicture && layer.gidAt(col + run, row) == gid)
                    ++run;
                const eng::TiledTile* tile = map_.tile(gid);
                if (tile && !tile->image.empty()) {
                    const float len = static_cast<float>(run);
                    tiles.push_back(
                        {{"name", "Tile"},
                         {"position", vec3({static_cast<float>(col) + len * 0.5f, top - static_cast<float>(row) - 0.5f})},
                         {"components",
                          {{{"type", "SpriteRenderer"},
                            {"sprite", spriteName(tile->image)},
                            {"size", {len, 1.0f}},
                            {"tiling", {len, 1.0f}},
                            {"sortingLayer", kTileSortingLayer}}}}});
                }
                col += run;
            }
        }
        if (!tiles.empty()) out.push_back({{"name", "Tiles " + layer.name}, {"children", std::move(tiles)}});
    }
}

void LevelScene::addGround(eng::Json& out) {
    for (const auto& layer : map_.tileLayers) {
        if (!layer.solid()) continue;
        const std::string tag = layer.tag().empty() ? kGroundTag : layer.tag();
        const eng::SolidGrid grid = layer.solidGrid();
        for (const eng::TileRect& r : eng::mergeSolidTiles(grid.cells, grid.width, grid.height)) {
            const eng::Bounds2D b = eng::tileRectBounds(r, grid.topLeft(), 1.0f);
            const eng::Vec2 size = b.size();
            out.push_back({{"name", "Ground"},
                           {"tag", tag},
                           {"layer", 0},
                           {"position", vec3(b.center())},
                           {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}});
        }
    }
}

bool LevelScene::addObject(const eng::TiledObject& o, eng::Json& out, std::string& error) {
    const std::string& kind = o.kind();
    if (kind.empty() || kind == LevelLoader::kStartType) return true;  // notes; the start is done
    const eng::ObjectPlacement at = map_.coords().place(o);
    if (kind == kGroundTag) {
        if (o.shape != eng::TiledShape::Polygon || at.points.size() < 3) {
            error = where(o) + ": a slope must be a polygon of at least three points";
            return false;
        }
        // The editor keeps the order the points were clicked in; colliders want them
        // counter-clockwise, so an outline drawn the other way round is turned over.
        std::vector<eng::Vec2> outline = at.points;
        float twiceArea = 0.0f;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const eng::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            twiceArea += a.x * b.y - b.x * a.y;
        }
        if (twiceArea < 0.0f) std::reverse(outline.begin(), outline.end());
        eng::Json points = eng::Json::array();
        for (eng::Vec2 p : outline) points.push_back({p.x, p.y});
        out.push_back({{"name", objectName(o)},
                       {"tag", kGroundTag},
                       {"layer", 0},
                       {"position", vec3(at.position)},
                       {"rotation", {0.0f, 0.0f, at.rotation}},
                       {"components", {{{"type", "PolygonCollider2D"}, {"points", std::move(points)}}}}});
        return true;
    }
    std::string why;
    const eng::Json* templ = rt_.templateJson(kind, why);
    if (!templ) {
        error = where(o) + ": unknown object type \"" + kind + "\" (no template templates/" + kind + ".json)";
        return false;
    }
    eng::Json override = eng::Json::object();
    if (!overridesFor(o, *templ, override, error)) return false;
    // Enemies face -x as built; "facing" = "right" turns one about half a turn, as a turn does.
    float turnY = 0.0f;
    if (const eng::TiledProperty* f = o.properties.find(kFacingProperty)) {
        const std::string* side = std::get_if<std::string>(&f->value);
        if (!side || (*side != "left" && *side != "right")) {
            error = where(o) + ": property \"facing\" must be the text \"left\" or \"right\"";
            return false;
        }
        if (*side == "right") turnY = 180.0f;
    }
    eng::Json j = {{"template", kind}, {"name", objectName(o)}, {"position", vec3(at.position)}};
    if (at.rotation != 0.0f || turnY != 0.0f) j["rotation"] = {0.0f, turnY, at.rotation};
    if (!override.empty()) j["override"] = std::move(override);
    out.push_back(std::move(j));
    return true;
}

bool LevelScene::overridesFor(const eng::TiledObject& o, const eng::Json& templ, eng::Json& override,
                              std::string& error) const {
    for (const eng::TiledProperty& p : o.properties.items) {
        if (p.name == kFacingProperty) continue;  // the builder's own, not a field
        const eng::ComponentType* owner = nullptr;
        if (auto comps = templ.find("components"); comps != templ.end() && comps->is_array())
            for (const auto& c : *comps) {
                const eng::ComponentType* type =
                    c.contains("type") && c["type"].is_string() ? rt_.registry().find(c["type"].get<std::string>()) : nullptr;
                if (type && type->field(p.name)) {
                    owner = type;
                    break;
                }
            }
        if (!owner) {
            error = where(o) + ": property \"" + p.name + "\" is no field of the template's components";
            return false;
        }
        eng::Json value = propertyValue(p);
        // A patrol line written right to left would pin its walker at one end, turning every
        // frame: the designer is told which object to mend instead.
        if (p.name == kPatrolProperty && value.is_array() && value.size() == 2 && value[0].is_number() &&
            value[1].is_number() && value[0].get<double>() > value[1].get<double>()) {
            error = where(o) + ": property \"" + kPatrolProperty + "\" runs right to left (" + value[0].dump() +
                    ", " + value[1].dump() + "): write the left x first";
            return false;
        }
        override[owner->name][p.name] = std::move(value);
    }
    return true;
}

eng::Json LevelScene::propertyValue(const eng::TiledProperty& p) const {
    switch (p.type) {
        case eng::TiledPropertyType::Int: return std::get<std::int32_t>(p.value);
        case eng::TiledPropertyType::Float: return std::get<double>(p.value);
        case eng::TiledPropertyType::Bool: return std::get<bool>(p.value);
        case eng::TiledPropertyType::Color: {
            const eng::Color c = std::get<eng::Color>(p.value);
            return eng::Json::array({c.r, c.g, c.b, c.a});
        }
        case eng::TiledPropertyType::Object: {
            // A reference: the scene name the pointed-at object gets.
            const int id = std::get<std::int32_t>(p.value);
            const eng::TiledObject* target = map_.findObject(id);
            return target ? eng::Json(objectName(*target)) : eng::Json(nullptr);
        }
        case eng::TiledPropertyType::String: return listOrText(std::get<std::string>(p.value));
        case eng::TiledPropertyType::File: return std::get<std::string>(p.value);
    }
    return nullptr;
}

}  // namespace game
