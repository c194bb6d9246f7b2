#pragma once
// Every key the game keeps in the preferences store, with its type and what reading it gives
// before anything was written. Each screen reads and writes its keys at the moment it needs
// them; this header only names them, so that a misspelt key is a compile error.
//
// The store's rule for a missing key: an integer reads as 0, a text as "". Two keys also have a
// value that the main menu writes when it finds them missing (`menuDefault`); a stored 0 is not
// missing and stays 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

struct IntKey {
    std::string_view name;
    std::int32_t whenMissing;                  ///< what a read gives while the key is absent
    std::optional<std::int32_t> menuDefault;   ///< written at main-menu creation if absent
};

struct TextKey {
    std::string_view name;
    std::string_view whenMissing;  ///< always empty; record keys then mean a fresh record
};

namespace SaveKeys {

/// Index, from 0, of the level played next or being played; its scene is "Play " + index.
inline constexpr IntKey kSelectLevel{"selectlevel", 0, std::nullopt};
/// Index of the highest unlocked level: levels 0 to it are playable.
inline constexpr IntKey kUnlockLevel{"unlocklevel", 0, std::nullopt};
/// The coin balance.
inline constexpr IntKey kCoin{"coin", 0, std::nullopt};
/// The outfit worn, 1 to 3 (see OutfitSkin.h).
inline constexpr IntKey kPlayer{"Player", 0, 1};
/// Number of the next daily login reward, from 1, stopping at 7.
inline constexpr IntKey kCountDay{"Count_Day", 0, 1};
/// 1 once today's daily reward is collected.
inline constexpr IntKey kDLRewad{"DLRewad", 0, std::nullopt};
/// 1 once the player answered or dismissed the rating prompt.
inline constexpr IntKey kRate{"rate", 0, std::nullopt};

/// The level record of level n lives under this prefix + n (see levelRecordKey).
inline constexpr std::string_view kDataLevelPrefix = "datalevel";
/// The outfit record (ListDataStore JSON); while absent or empty the built-in default applies.
inline constexpr TextKey kDataStore{"data_store", ""};
/// UTC date of the latest main-menu creation, as loginDateText() writes it.
inline constexpr TextKey kDateLogin{"DateLogin", ""};
/// UTC moment from which the coin gift may be taken again, as giftDateText() writes it.
inline constexpr TextKey kGift{"gift", ""};
/// The scheduled local-notification ids (NotificationData JSON).
inline constexpr TextKey kNotificationData{"notification_data", ""};

inline constexpr std::array kIntKeys = {kSelectLevel, kUnlockLevel, kCoin,  kPlayer,
                                        kCountDay,    kDLRewad,     kRate};
inline constexpr std::array kTextKeys = {kDataStore, kDateLogin, kGift, kNotificationData};

}  // namespace SaveKeys
}  // namespace game
