/*
 * Turns keys into their stored names, back again, and into the labels a player reads, through two
 * tables indexed by the enum's numeric value. Nothing but position ties a string to its key, so
 * both tables must follow the order of the enum.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {
namespace {

// An entry too many fails to compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "left", "right", "up", "down", "space", "enter", "escape", "back",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "pad_south", "pad_east", "pad_west", "pad_north", "pad_start", "pad_left", "pad_right", "pad_up",
    "pad_down"};

// Gamepads name their face buttons differently; the common layout's letters are what most
// players have printed on theirs.
constexpr std::array<std::string_view, kKeyCount> kLabels = {
    "\u2190", "\u2192", "\u2191", "\u2193", "Space", "Enter", "Esc", "Back",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Start", "Pad left", "Pad right", "Pad up", "Pad down"};

}  // namespace

std::string_view keyName(Key k) {
    size_t i = static_cast<size_t>(k);
    return i < kKeyCount ? kNames[i] : std::string_view();
}

// Matches exactly, case included: "left" gives Key::Left, "Left" gives nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string keyLabel(Key k) {
    size_t i = static_cast<size_t>(k);
    return i < kKeyCount ? std::string(kLabels[i]) : std::string();
}

}  // namespace eng
