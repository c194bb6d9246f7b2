/*
 * Moves the player's settings between the preferences store, a GameSettings value and the running
 * engine. load starts from the defaults and overrides them with what the store holds, save writes
 * the values back under the same keys, and apply hands them to sound, input and window. The
 * entries of keys, padKeys and kControls belong together by index, so their orders must agree.
 * keyLabel and nameKeys turn the bindings into text for the player.
 */
#include "game/screens/GameSettings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowMode.h"
#include "engine/store/PreferencesStore.h"
#include "game/screens/SettingsKeys.h"

namespace game {
namespace {

using eng::Key;

std::string keysKey(size_t control) { return std::string(SettingsKeys::kKeysPrefix) + GameSettings::kControls[control]; }

// A missing volume must be told apart from a stored 0, which means silence, hence the hasKey test.
// A stored 130 reads as 100, and -5 as 0.
int readVolume(const eng::PreferencesStore& store, std::string_view key) {
    if (!store.hasKey(key)) return GameSettings::kFullVolume;
    return std::clamp(store.getInt(key), 0, GameSettings::kFullVolume);
}

std::vector<Key> parseKeys(const std::string& text) {
    std::vector<Key> out;
    size_t start = 0;
    // With <= the empty piece of an empty text or after a trailing comma is looked up too; the
    // loop still ends, because after the last piece start is size() + 1.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        // A key named twice is kept once, at its first place.
        if (auto k = eng::keyFromName(std::string_view(text).substr(start, comma - start));
            k && std::find(out.begin(), out.end(), *k) == out.end())
            out.push_back(*k);
        start = comma + 1;
    }
    return out;
}

}  // namespace

std::array<std::vector<Key>, GameSettings::kControls.size()> GameSettings::defaultKeys() {
    return {{{Key::Left, Key::A}, {Key::Right, Key::D}, {Key::Up, Key::W}, {Key::Space, Key::J, Key::X}}};
}

std::vector<Key> GameSettings::padKeys(size_t control) {
    static constexpr Key kPad[] = {Key::PadLeft, Key::PadRight, Key::PadSouth, Key::PadWest};
    return control < std::size(kPad) ? std::vector<Key>{kPad[control]} : std::vector<Key>{};
}

GameSettings GameSettings::load(const eng::PreferencesStore& store) {
    GameSettings s;
    s.musicVolume = readVolume(store, SettingsKeys::kMusicVolume);
    s.effectsVolume = readVolume(store, SettingsKeys::kEffectsVolume);
    s.fullscreen = store.getInt(SettingsKeys::kFullscreen) != 0;
    for (size_t i = 0; i < kControls.size(); ++i) {
        if (!store.hasKey(keysKey(i))) continue;
        std::vector<Key> keys = parseKeys(store.getString(keysKey(i)));
        // A binding without one readable key name leaves the default keys of that control in
        // place.
        if (!keys.empty()) s.keys[i] = std::move(keys);
    }
    return s;
}

void GameSettings::save(eng::PreferencesStore& store) const {
    store.setInt(SettingsKeys::kMusicVolume, musicVolume);
    store.setInt(SettingsKeys::kEffectsVolume, effectsVolume);
    store.setInt(SettingsKeys::kFullscreen, fullscreen ? 1 : 0);
    for (size_t i = 0; i < kControls.size(); ++i) {
        std::string text;
        // The comma goes before each name but the first, which is the form parseKeys splits again.
        for (Key k : keys[i]) text += (text.empty() ? "" : ",") + std::string(eng::keyName(k));
        store.setString(keysKey(i), text);
    }
}

void GameSettings::applyKeys(eng::Input& input) const {
    for (size_t i = 0; i < kControls.size(); ++i) {
        // The gamepad's keys are added to a copy, so they never get into keys, which save writes
        // and keyLabel shows.
        std::vector<Key> all = keys[i];
        for (Key k : padKeys(i)) all.push_back(k);
        input.bind(kControls[i], std::move(all));
    }
}

void GameSettings::apply(eng::Runtime& runtime) const {
    if (auto* audio = runtime.get<eng::AudioSystem>()) {
        // The cast comes before the division: 70 gives 0.7, where whole numbers would give 0 for
        // anything below 100.
        audio->setMusicVolume(static_cast<float>(musicVolume) / kFullVolume);
        audio->setEffectsVolume(static_cast<float>(effectsVolume) / kFullVolume);
    }
    if (auto* input = runtime.get<eng::Input>()) applyKeys(*input);
    if (auto* window = runtime.get<eng::WindowMode>()) window->setFullscreen(fullscreen);
}

std::string GameSettings::keyLabel(size_t control) const {
    std::string out;
    if (control >= keys.size()) return out;
    for (Key k : keys[control]) out += (out.empty() ? "" : " / ") + eng::keyLabel(k);
    return out;
}

std::string GameSettings::nameKeys(std::string text) const {
    for (size_t i = 0; i < kControls.size(); ++i) {
        const std::string mark = std::string("{") + kControls[i] + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const std::string label = keyLabel(i);
            text.replace(at, mark.size(), label);
            // The search goes on behind the inserted label, so text that came from a label is not
            // itself searched for the mark.
            at += label.size();
        }
    }
    return text;
}

}  // namespace game
