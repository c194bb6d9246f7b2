#pragma once
// The two stored date texts.
//
// "DateLogin": the UTC date as day, month and four-digit year, plain decimals without leading
// zeros, joined with nothing between: 5 March 2024 → "532024". The text is only ever compared
// for equality with a freshly made one, so two dates with the same text (1 December and
// 11 February 2024 both give "1122024") count as the same day.
//
// "gift": the UTC moment from which the coin gift may be taken again, always written in one
// form that does not depend on the machine's language or region: "MM/dd/yyyy HH:mm:ss", e.g.
// "03/05/2024 14:07:09". A stored text that does not parse as exactly that form (empty,
// edited, from an older build) means that no rest is pending: the gift is available.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string loginDateText(std::chrono::year_month_day date);
std::string loginDateText(std::chrono::sys_days date);

/// "MM/dd/yyyy HH:mm:ss" of `moment` in UTC (years 0 to 9999).
std::string giftDateText(std::chrono::sys_seconds moment);
/// The moment a "gift" text names; nothing for any text that is not a valid date and time in
/// exactly the form giftDateText writes (field ranges checked, 31 February refused).
std::optional<std::chrono::sys_seconds> parseGiftDateText(std::string_view text);
/// Whether the coin gift may be taken at `now`: the stored moment has come, or the text names
/// no moment at all.
bool giftAvailable(std::string_view storedText, std::chrono::sys_seconds now);

}  // namespace game
