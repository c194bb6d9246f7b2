/*
 * Turns the more-apps JSON text into records, refusing the whole text when its outer form is wrong
 * but tolerating flaws inside single elements.
 */
#include "game/services/MoreAppObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace game {
namespace {

std::string stringAt(const nlohmann::json& element, const char* key) {
    if (!element.is_object()) return {};
    auto it = element.find(key);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::vector<MoreAppObject>> MoreAppObject::parseList(std::string_view text) {
    if (text.empty() || text.size() > kMaxText) return std::nullopt;
    if (!eng::jsonNestingProblem(text).empty()) return std::nullopt;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<MoreAppObject> list;
    list.reserve(j.size());
    // No element is skipped, so list indexes match array indexes: [{"name":"A"}, 5] gives two
    // records, the second all empty.
    for (const auto& e : j) {
        MoreAppObject m;
        m.icon = stringAt(e, "icon");
        m.name = stringAt(e, "name");
        m.id = stringAt(e, "id");
        m.package_name = stringAt(e, "package_name");
        m.url = stringAt(e, "url");
        list.push_back(std::move(m));
    }
    return list;
}

}  // namespace game
