#pragma once
// The coin gift's rest: after the gift is taken for a video, "gift" holds the UTC moment six
// hours ahead (in the text form of DateText.h), and the menu shows the time left until then.
//
// The stored moment is trusted only as far as it can be true: a moment more than six hours
// ahead of now (the device clock was set back after the gift was taken) rests six hours from
// now at most, and the time shown never goes below zero.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class CoinGift {
public:
    using Clock = std::chrono::system_clock;
    /// How long the gift rests after it was taken.
    static constexpr std::chrono::hours kRest{6};
    /// Coins the gift pays.
    static constexpr std::int32_t kCoins = 200;
    /// The countdown as it starts, right after the gift is taken.
    static constexpr const char* kRestText = "06:00:00";
    /// What the gift button shows while the gift can be taken.
    static constexpr const char* kAvailableText = "200";

    /// The "gift" text to store when the gift is taken at `now`: whole seconds, never later
    /// than now + kRest.
    static std::string restUntilText(Clock::time_point now);
    /// The rest left at `now`, or nothing when the gift can be taken (no moment stored, an
    /// unreadable one, or one that has come). Never more than kRest.
    static std::optional<std::chrono::milliseconds> timeLeft(std::string_view stored, Clock::time_point now);
    /// "HH:MM:SS": hours, minutes and seconds of `left`, each at least two digits, fractions
    /// of a second dropped; anything below zero reads 00:00:00.
    static std::string countdownText(std::chrono::milliseconds left);
};

}  // namespace game
