#pragma once
// Reading and writing the game's keys through the preferences store, with the defaults and
// record forms of SaveKeys.h. Screens call these at the moment they need a value.
#include <cstdint>
#include <string>

#include "engine/store/PreferencesStore.h"
#include "game/screens/ListDataStore.h"
#include "game/screens/NotificationData.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/dataLevel.h"

namespace game {

/// "datalevel" + the level index in decimal without leading zeros: level 12 → "datalevel12".
std::string levelRecordKey(int level);
/// The record of `level`: a fresh one when the key is absent or empty (and nothing is written
/// back), or when its text is unreadable (logged).
dataLevel loadLevelRecord(const eng::PreferencesStore& store, int level);
void saveLevelRecord(eng::PreferencesStore& store, int level, const dataLevel& record);

/// The outfit record; the built-in default while "data_store" is absent, empty or unreadable.
ListDataStore loadOutfitRecord(const eng::PreferencesStore& store);
void saveOutfitRecord(eng::PreferencesStore& store, const ListDataStore& record);

/// The scheduled notification ids; empty while the key is absent, empty or unreadable.
NotificationData loadNotificationRecord(const eng::PreferencesStore& store);
void saveNotificationRecord(eng::PreferencesStore& store, const NotificationData& record);

std::int32_t readInt(const eng::PreferencesStore& store, const IntKey& key);
void writeInt(eng::PreferencesStore& store, const IntKey& key, std::int32_t value);
std::string readText(const eng::PreferencesStore& store, const TextKey& key);
void writeText(eng::PreferencesStore& store, const TextKey& key, std::string_view value);
/// Writes the key's menu default when the key is absent (a stored 0 stays). True if it wrote.
bool writeMenuDefaultIfMissing(eng::PreferencesStore& store, const IntKey& key);

}  // namespace game
