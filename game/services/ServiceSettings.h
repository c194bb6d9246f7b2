#pragma once
// The four service settings the build carries (analytics key, cloud project app id, cloud API
// key, video-ad game id) and the switch that turns rewarded videos off. They come from
// assets/settings/services.json, never from code. Each value is checked against its form; a value
// that is missing or malformed is refused by its name (never by its value) and reads as empty, so
// the service that needs it starts without it. Nothing here ever logs a value.
#include <string>
#include <vector>

namespace game {

struct ServiceSettings {
    /// Where the build's copy of the settings lives, below the assets folder.
    static constexpr const char* kFile = "settings/services.json";
    /// The cloud vendor's API keys all begin with this.
    static constexpr const char* kCloudKeyPrefix = "AIza";

    std::string analyticsKey;
    std::string cloudAppId;
    std::string cloudApiKey;
    std::string videoGameId;
    /// False: no rewarded video is ever ready.
    bool videoAds = true;

    /// Reads and checks `text` (the file's contents); each refusal adds one message to
    /// `problems`, naming the setting. Never throws.
    static ServiceSettings parse(const std::string& text, std::vector<std::string>& problems);
    /// Reads the file at `path`; a missing file is one problem and leaves every value empty.
    static ServiceSettings load(const std::string& path, std::vector<std::string>& problems);

    /// `text` with every setting's value put as its name in angle brackets, for a message that
    /// came from a service that was given the values (a failure text may quote its arguments).
    std::string redact(std::string text) const;

    /// The forms, one a setting.
    static bool isAnalyticsKey(const std::string& v);
    static bool isCloudAppId(const std::string& v);
    static bool isCloudApiKey(const std::string& v);
    static bool isVideoGameId(const std::string& v);
};

}  // namespace game
