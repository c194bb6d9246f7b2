/*
 * Reads the service settings from a JSON file, checks the form of each one and can replace their
 * values in a text. load hands the file's text to parse, which copies a value only once its check
 * has passed and describes a failure in problems. A setting that fails keeps its default, so the
 * caller gets a usable object and learns of the gaps from the added lines. redact searches for the
 * values this object holds, so it cannot hide one that was refused.
 */
#include "game/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/JsonLimits.h"

namespace game {
namespace {

constexpr size_t kAnalyticsKeyLength = 20;
constexpr size_t kCloudProjectDigits = 12;
constexpr size_t kCloudAppHexDigits = 22;
constexpr size_t kCloudApiKeyLength = 39;
constexpr size_t kVideoGameIdDigits = 7;
/// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr size_t kMaxSettingsText = 16 * 1024;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isLowerHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// A range that runs past the end gives false before any iterator is formed; an empty range inside
// the text gives true.
template <class Pred>
bool allOf(const std::string& s, size_t from, size_t count, Pred p) {
    if (from + count > s.size()) return false;
    return std::all_of(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(from + count), p);
}

}  // namespace

bool ServiceSettings::isAnalyticsKey(const std::string& v) {
    return v.size() == kAnalyticsKeyLength &&
           allOf(v, 0, v.size(), [](char c) { return isUpper(c) || isDigit(c); });
}

bool ServiceSettings::isCloudAppId(const std::string& v) {
    // "1:" + project number + ":android:" + app hash
    const std::string head = "1:";
    const std::string middle = ":android:";
    // The sum is 2 + 12 + 9 + 22 = 45 characters. With the length fixed first, the offsets below
    // stay inside the text: the digits start at 2, the middle at 14 and the hash at 23.
    if (v.size() != head.size() + kCloudProjectDigits + middle.size() + kCloudAppHexDigits) return false;
    if (v.compare(0, head.size(), head) != 0) return false;
    if (!allOf(v, head.size(), kCloudProjectDigits, isDigit)) return false;
    size_t m = head.size() + kCloudProjectDigits;
    if (v.compare(m, middle.size(), middle) != 0) return false;
    return allOf(v, m + middle.size(), kCloudAppHexDigits, isLowerHex);
}

bool ServiceSettings::isCloudApiKey(const std::string& v) {
    const std::string prefix = kCloudKeyPrefix;
    if (v.size() != kCloudApiKeyLength || v.compare(0, prefix.size(), prefix) != 0) return false;
    return allOf(v, 0, v.size(),
                 [](char c) { return isUpper(c) || isLower(c) || isDigit(c) || c == '-' || c == '_'; });
}

bool ServiceSettings::isVideoGameId(const std::string& v) {
    return v.size() == kVideoGameIdDigits && allOf(v, 0, v.size(), isDigit);
}

// problems is added to, not cleared. Each of the three early returns gives a default object and
// one line.
ServiceSettings ServiceSettings::parse(const std::string& text, std::vector<std::string>& problems) {
    ServiceSettings s;
    if (text.size() > kMaxSettingsText) {
        problems.push_back("service settings: the file is too large to be a settings file");
        return s;
    }
    if (!eng::jsonNestingProblem(text).empty()) {
        problems.push_back("service settings: the file nests deeper than a settings file does");
        return s;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("service settings: the file is not a JSON object");
        return s;
    }
    // Ties a JSON name to the member it fills, the check it must pass and the two halves of its
    // message.
    struct Entry {
        const char* name;
        std::string ServiceSettings::*value;
        bool (*valid)(const std::string&);
        const char* form;
        const char* without;
    };
    const Entry entries[] = {
        {"analyticsKey", &ServiceSettings::analyticsKey, isAnalyticsKey,
         "20 upper-case letters and digits", "the native start-up goes on without it"},
        {"cloudAppId", &ServiceSettings::cloudAppId, isCloudAppId,
         "\"1:\", 12 digits, \":android:\" and 22 lower-case hex digits", "the native start-up goes on without it"},
        {"cloudApiKey", &ServiceSettings::cloudApiKey, isCloudApiKey,
         "39 letters, digits, '-' or '_' with the vendor's key prefix", "the native start-up goes on without it"},
        {"videoGameId", &ServiceSettings::videoGameId, isVideoGameId, "7 digits",
         "rewarded videos stay off"},
    };
    // Each setting is judged by itself, so one bad value does not hold back the others.
    for (const Entry& e : entries) {
        auto it = j.find(e.name);
        // The message names the setting and its form, never what was found there.
        if (it == j.end() || !it->is_string()) {
            problems.push_back(std::string("service settings: \"") + e.name + "\" is missing; " + e.without);
            continue;
        }
        const std::string& v = it->get_ref<const std::string&>();
        if (!e.valid(v)) {
            problems.push_back(std::string("service settings: \"") + e.name + "\" is not " + e.form + "; " +
                               e.without);
            continue;
        }
        s.*e.value = v;
    }
    // An absent videoAds adds no problem, unlike the four texts above.
    if (auto it = j.find("videoAds"); it != j.end()) {
        if (it->is_boolean()) s.videoAds = it->get<bool>();
        else problems.push_back("service settings: \"videoAds\" is not true or false; videos stay on");
    }
    return s;
}

std::string ServiceSettings::redact(std::string text) const {
    // The seven-digit id goes last: its digits could also occur inside the longer cloudAppId, and
    // replacing them there first would break that value up, so its own search would miss it.
    const std::pair<const char*, const std::string*> values[] = {
        {"<analyticsKey>", &analyticsKey},
        {"<cloudAppId>", &cloudAppId},
        {"<cloudApiKey>", &cloudApiKey},
        {"<videoGameId>", &videoGameId},
    };
    for (const auto& [name, value] : values) {
        // An empty value would match at every position and the loop below would never end.
        if (value->empty()) continue;
        // The search resumes where the placeholder begins, not after it. It still moves on,
        // because no value that parse accepts occurs in a placeholder; a seven-digit id cannot, as
        // placeholders hold no digits.
        for (size_t at = text.find(*value); at != std::string::npos; at = text.find(*value, at))
            text.replace(at, value->size(), name);
    }
    return text;
}

ServiceSettings ServiceSettings::load(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("service settings: cannot read " + path + "; the services start without them");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file arrives here as "", which parse reports as a problem.
    return parse(ss.str(), problems);
}

}  // namespace game
