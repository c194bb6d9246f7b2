#pragma once
// Where the player's settings live in the preferences store. The game's own keys (SaveKeys.h)
// are plain words; these all begin with "settings." and no game key has a dot, so the two can
// never meet, whatever either side adds later.
#include <array>
#include <string_view>

namespace game::SettingsKeys {

/// Music and effects volumes, 0 to 100 (a missing key reads as kFullVolume).
inline constexpr std::string_view kMusicVolume = "settings.music_volume";
inline constexpr std::string_view kEffectsVolume = "settings.effects_volume";
/// 1 for a full-screen window, 0 for a window (the desktop; a phone is always full screen).
inline constexpr std::string_view kFullscreen = "settings.fullscreen";
/// The keys of each control, as key names joined by commas ("left,a"); missing: the defaults.
inline constexpr std::string_view kKeysPrefix = "settings.keys.";

}  // namespace game::SettingsKeys
