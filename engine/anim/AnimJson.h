#pragma once
// Small readers shared by the clip, controller and skeleton parsers: each takes the key it reads,
// a default for when it is absent, and fills `error` with the key's name when it is ill-typed.
#include <string>

#include "engine/core/Fields.h"

namespace eng::animjson {

bool number(const Json& j, const char* key, float def, float& out, std::string& error);
bool flag(const Json& j, const char* key, bool def, bool& out, std::string& error);
bool text(const Json& j, const char* key, const std::string& def, std::string& out,
          std::string& error);
/// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
bool color(const Json& j, const char* key, Color& out, std::string& error);

}  // namespace eng::animjson
