/*
 * Reads physics settings from JSON straight into the struct's fields. Problems gather in a
 * LoadContext while reading goes on, and the result is decided at the end, so a failed load can
 * leave some fields already changed.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Layers.h"

namespace eng {

bool PhysicsSettings::load(const Json& j, const LayerTable& layers, std::string& error) {
    if (!j.is_object()) {
        error = "physics settings must be an object";
        return false;
    }
    LoadContext ctx;
    ctx.file = "physics settings";
    if (auto g = j.find("gravity"); g != j.end()) FieldCodec<Vec2>::read(*g, gravity, ctx);
    if (auto v = j.find("velocityIterations"); v != j.end()) FieldCodec<int>::read(*v, velocityIterations, ctx);
    if (auto v = j.find("positionIterations"); v != j.end()) FieldCodec<int>::read(*v, positionIterations, ctx);
    if (auto v = j.find("allowSleeping"); v != j.end()) FieldCodec<bool>::read(*v, allowSleeping, ctx);
    if (auto v = j.find("defaultQueryLayers"); v != j.end()) {
        if (!v->is_array()) {
            ctx.error("\"defaultQueryLayers\" must list layer names");
        } else {
            // Layers 0 and 3 give 1 | 8 = 9. An empty list gives 0, a mask that matches no layer.
            std::uint32_t mask = 0;
            for (const auto& name : *v) {
                auto idx = name.is_string() ? layers.find(name.get<std::string>()) : std::nullopt;
                if (idx) mask |= 1u << *idx;
                else ctx.error("unknown layer " + eng::jsonExcerpt(name));
            }
            defaultQueryMask = static_cast<int>(mask);
        }
    }
    // Checked whether or not the keys were present, so the values already held must pass too.
    if (velocityIterations < 1 || positionIterations < 1) ctx.error("iterations must be at least 1");
    if (!ctx.errors.empty()) {
        // Only the first problem found reaches the caller.
        error = ctx.errors.front();
        return false;
    }
    return true;
}

}  // namespace eng
