/*
 * Turns the texts and integers of the preferences store into the records and values the screens
 * use, and back. Each record load reads the text under its key, treats an empty one as nothing
 * stored, and hands any other to the record's own parser. Nothing is cached here, so a load
 * reflects what the store holds at that moment.
 */
#include "game/screens/SavedState.h"

namespace game {

std::string levelRecordKey(int level) { return std::string(SaveKeys::kDataLevelPrefix) + std::to_string(level); }

dataLevel loadLevelRecord(const eng::PreferencesStore& store, int level) {
    std::string key = levelRecordKey(level);
    std::string text = store.getString(key);
    if (text.empty()) return {};
    return dataLevel::fromJson(text, key);
}

void saveLevelRecord(eng::PreferencesStore& store, int level, const dataLevel& record) {
    store.setString(levelRecordKey(level), record.toJson());
}

ListDataStore loadOutfitRecord(const eng::PreferencesStore& store) {
    std::string text = store.getString(SaveKeys::kDataStore.name);
    // Empty text stops here and means the built-in outfits, whereas an empty level record means a
    // fresh one.
    if (text.empty()) return ListDataStore::builtInDefault();
    return ListDataStore::fromJson(text, SaveKeys::kDataStore.name);
}

void saveOutfitRecord(eng::PreferencesStore& store, const ListDataStore& record) {
    store.setString(SaveKeys::kDataStore.name, record.toJson());
}

NotificationData loadNotificationRecord(const eng::PreferencesStore& store) {
    std::string text = store.getString(SaveKeys::kNotificationData.name);
    if (text.empty()) return {};
    return NotificationData::fromJson(text, SaveKeys::kNotificationData.name);
}

void saveNotificationRecord(eng::PreferencesStore& store, const NotificationData& record) {
    store.setString(SaveKeys::kNotificationData.name, record.toJson());
}

std::int32_t readInt(const eng::PreferencesStore& store, const IntKey& key) {
    // hasKey tells a stored 0 from an absent key; whenMissing stands in only for the latter.
    return store.hasKey(key.name) ? store.getInt(key.name) : key.whenMissing;
}

void writeInt(eng::PreferencesStore& store, const IntKey& key, std::int32_t value) { store.setInt(key.name, value); }

std::string readText(const eng::PreferencesStore& store, const TextKey& key) {
    return store.hasKey(key.name) ? store.getString(key.name) : std::string(key.whenMissing);
}

void writeText(eng::PreferencesStore& store, const TextKey& key, std::string_view value) {
    store.setString(key.name, value);
}

bool writeMenuDefaultIfMissing(eng::PreferencesStore& store, const IntKey& key) {
    // An absent kPlayer is set to 1 and gives true, and a second call gives false. kCoin has no
    // menuDefault, so it gives false even when absent.
    if (!key.menuDefault || store.hasKey(key.name)) return false;
    store.setInt(key.name, *key.menuDefault);
    return true;
}

}  // namespace game
