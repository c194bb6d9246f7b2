#pragma once
// The keys the game can read: the keyboard's arrows, space, enter, escape, the letters, the
// phone's Back, and a gamepad's buttons and d-pad (the app turns the left stick into the d-pad's
// left and right). Each has a name, used by input scripts ("key:left"), recordings and the saved
// key bindings, so a name once written must keep meaning the same key.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class Key {
    Left, Right, Up, Down, Space, Enter, Escape, Back,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    PadSouth, PadEast, PadWest, PadNorth, PadStart, PadLeft, PadRight, PadUp, PadDown,
    Count_  // not a key: how many there are
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count_);

/// "left", "space", "a", "pad_south" ...
std::string_view keyName(Key k);
std::optional<Key> keyFromName(std::string_view name);
/// What a player reads on a hint or a settings button: an arrow sign for the arrow keys (the
/// game's font has them), "Space", "A", "Pad A".
std::string keyLabel(Key k);

}  // namespace eng
