#pragma once
// The coin balance as a player sees it. A stored "coin" is whatever the file holds (a balance
// near the 32-bit limit, or an edited save below zero): adding to it never wraps, and its text
// never shows a sign among padding zeros.
#include <cstdint>
#include <string>

namespace game {

class CoinBalance {
public:
    /// Digits the HUD pads a balance to.
    static constexpr int kHudDigits = 6;

    /// balance + amount, held at the 32-bit limits instead of wrapping round.
    static std::int32_t add(std::int32_t balance, std::int32_t amount);
    /// The HUD's text: at least kHudDigits digits ("000042"); a balance below zero reads as its
    /// plain number ("-5"), which a player can tell apart from a balance.
    static std::string hudText(std::int32_t balance);
};

}  // namespace game
