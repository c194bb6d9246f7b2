/*
 * Typed reads of a single key from a JSON object. A missing key is no error: out gets the default,
 * or for a colour keeps its value. A value of the wrong type gives false and a message that quotes
 * it.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>

#include "engine/core/LoadContext.h"

namespace eng::animjson {

bool number(const Json& j, const char* key, float def, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        out = def;
        return true;
    }
    // Null is refused here, unlike in text(). The finite test runs on the double, before the value
    // is narrowed to float.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + key + "\" must be a number, got " + it->dump();
        return false;
    }
    out = it->get<float>();
    return true;
}

bool flag(const Json& j, const char* key, bool def, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        out = def;
        return true;
    }
    if (!it->is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false, got " + it->dump();
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool text(const Json& j, const char* key, const std::string& def, std::string& out,
          std::string& error) {
    auto it = j.find(key);
    // An explicit null counts as absent, so callers cannot tell it from a missing key.
    if (it == j.end() || it->is_null()) {
        out = def;
        return true;
    }
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a text, got " + it->dump();
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool color(const Json& j, const char* key, Color& out, std::string& error) {
    auto it = j.find(key);
    // There is no default parameter: the caller sets out beforehand, and it stays as it was.
    if (it == j.end()) return true;
    LoadContext ctx;
    if (FieldCodec<Color>::read(*it, out, ctx)) return true;
    error = std::string("\"") + key + "\" must be a colour (\"#rrggbb(aa)\" or [r, g, b, a]), got " +
            it->dump();
    return false;
}

}  // namespace eng::animjson
