#pragma once
// The texts a test uses to put the wall clock where it wants it: a UTC moment on the command line
// ("2026-03-05T23:59:00Z", seconds may carry a fraction: "...:00.5Z") and a step that moves the
// clock on in an input script ("+2h", "+1h30m", "+10.5s"). Both are read by hand, strictly: a
// text that is not exactly one of these forms gives nothing.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using ClockMoment = std::chrono::sys_time<std::chrono::milliseconds>;

/// "YYYY-MM-DDTHH:MM:SS[.fff]Z" in UTC (years 1970 to 9999, 31 February refused).
std::optional<ClockMoment> parseUtcMoment(std::string_view text);
/// "+" and one or more parts "<number><h|m|s>" with the units in that order, each at most once;
/// the number of seconds may carry a fraction (milliseconds at most). "+0s" is a step of 0.
std::optional<std::chrono::milliseconds> parseClockStep(std::string_view text);
/// The moment as parseUtcMoment reads it (milliseconds only when there are any).
std::string utcMomentText(ClockMoment moment);

}  // namespace eng
