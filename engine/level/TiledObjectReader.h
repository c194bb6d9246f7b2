#pragma once
// One object of an object layer, checked member by member.
#include <cstddef>
#include <string>

#include "engine/level/TiledObject.h"

#include <nlohmann/json.hpp>

namespace eng {

/// `layerWhere` names the layer in messages ("layer \"Things\""); `index` is the object's place
/// in it, used to point at an object that has no id.
TiledObject readTiledObject(const nlohmann::json& j, const std::string& file, const std::string& layerWhere,
                            std::size_t index);

/// Largest outline the reader takes; slopes and platforms need a handful of points.
inline constexpr std::size_t kMaxOutlinePoints = 4096;

}  // namespace eng
