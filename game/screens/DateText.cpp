/*
 * Turns dates into the texts kept in the store and reads the gift's text back. giftDateText and
 * parseGiftDateText share one fixed layout, month first, so a change to either must be made in
 * both. The login text is only written here, never parsed.
 */
#include "game/screens/DateText.h"

#include <charconv>
#include <cstdio>

namespace game {
namespace {

using namespace std::chrono;

/// The unsigned decimal number of exactly the characters text[pos, pos + len).
std::optional<unsigned> digits(std::string_view text, std::size_t pos, std::size_t len) {
    unsigned v = 0;
    // The caller must make sure that pos + len lies within the text; nothing here checks it.
    const char* first = text.data() + pos;
    const char* last = first + len;
    for (const char* c = first; c != last; ++c)
        if (*c < '0' || *c > '9') return std::nullopt;  // from_chars alone would take a '-'
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// "MM/dd/yyyy HH:mm:ss"
constexpr std::size_t kGiftTextLength = 19;
// These bounds are exclusive: hour 23 passes and 24 does not.
constexpr unsigned kHoursPerDay = 24;
constexpr unsigned kMinutesPerHour = 60;
constexpr unsigned kSecondsPerMinute = 60;

}  // namespace

std::string loginDateText(year_month_day date) {
    // No padding and no separators: day 5, month 3, year 2024 gives "532024".
    return std::to_string(static_cast<unsigned>(date.day())) + std::to_string(static_cast<unsigned>(date.month())) +
           std::to_string(static_cast<int>(date.year()));
}

std::string loginDateText(sys_days date) { return loginDateText(year_month_day{date}); }

std::string giftDateText(sys_seconds moment) {
    // floor rounds toward the past even before 1970, so the time of day left over is never
    // negative.
    sys_days day = floor<days>(moment);
    year_month_day ymd{day};
    hh_mm_ss<seconds> t{moment - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
    return buf;
}

std::optional<sys_seconds> parseGiftDateText(std::string_view text) {
    // The exact length comes first because the fixed positions read below rely on it.
    if (text.size() != kGiftTextLength) return std::nullopt;
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto mo = digits(text, 0, 2), d = digits(text, 3, 2), y = digits(text, 6, 4);
    auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!mo || !d || !y || !h || !mi || !s) return std::nullopt;
    year_month_day ymd{year{static_cast<int>(*y)}, month{*mo}, day{*d}};
    // digits only proves that the characters are numeric; ok() turns down days the calendar lacks,
    // such as 02/30, and second 60 is refused too.
    if (!ymd.ok() || *h >= kHoursPerDay || *mi >= kMinutesPerHour || *s >= kSecondsPerMinute) return std::nullopt;
    return sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
}

bool giftAvailable(std::string_view storedText, sys_seconds now) {
    auto until = parseGiftDateText(storedText);
    // Text that cannot be read, empty text included, counts as available, and so does a moment
    // exactly equal to now.
    return !until || *until <= now;
}

}  // namespace game
