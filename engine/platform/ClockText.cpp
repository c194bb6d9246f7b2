/*
 * Reads UTC moments and clock steps from strict text and writes moments back in the same form.
 * Both parsers share the fraction reader and give nothing at the first character or value that
 * does not fit, so a caller never gets a partly read result. Moments are read at fixed positions,
 * while steps are consumed part by part from the front.
 */
#include "engine/platform/ClockText.h"

#include <charconv>
#include <cstdio>

namespace eng {
namespace {

using namespace std::chrono;

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;
constexpr unsigned kHoursPerDay = 24;
constexpr unsigned kMinutesPerHour = 60;
constexpr unsigned kSecondsPerMinute = 60;
constexpr int kMillisPerSecond = 1000;
/// A step longer than this is surely a typing mistake (about 27 years).
constexpr long long kMaxStepHours = 240'000;
constexpr int kMaxFractionDigits = 3;

/// Exactly `len` decimal digits at `pos`.
std::optional<unsigned> fixedDigits(std::string_view text, std::size_t pos, std::size_t len) {
    // This check keeps the loop inside the text; the loop then refuses signs and spaces, since it
    // takes digits only.
    if (pos + len > text.size()) return std::nullopt;
    unsigned v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return v;
}

/// Digits after a '.', read as milliseconds ("5" is 500, "25" is 250); nothing for none or
/// more than three.
std::optional<int> fractionMillis(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxFractionDigits) return std::nullopt;
    int ms = 0, scale = kMillisPerSecond;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // The scale drops to 100, 10, then 1, so "25" adds 200 and 50; a fourth digit would have
        // no scale left, hence the limit of three.
        scale /= 10;
        ms += (c - '0') * scale;
    }
    return ms;
}

}  // namespace

std::optional<ClockMoment> parseUtcMoment(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS" is 19 characters, then an optional fraction, then 'Z'.
    constexpr std::size_t kBase = 19;
    // At least 20 characters are needed, which keeps the fixed indexes below in range.
    if (text.size() < kBase + 1 || text.back() != 'Z') return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto y = fixedDigits(text, 0, 4), mo = fixedDigits(text, 5, 2), d = fixedDigits(text, 8, 2);
    auto h = fixedDigits(text, 11, 2), mi = fixedDigits(text, 14, 2), s = fixedDigits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    int ms = 0;
    // What lies between the seconds and the 'Z': empty for whole seconds, ".5" for a half. A lone
    // "." is refused, because fractionMillis() takes no empty text.
    std::string_view rest = text.substr(kBase, text.size() - kBase - 1);
    if (!rest.empty()) {
        if (rest[0] != '.') return std::nullopt;
        auto f = fractionMillis(rest.substr(1));
        if (!f) return std::nullopt;
        ms = *f;
    }
    const int year = static_cast<int>(*y);
    year_month_day ymd{std::chrono::year{year}, month{*mo}, day{*d}};
    // ok() catches days the month does not have, such as 31 April. Hour 24 and second 60 are
    // refused too, so a leap second cannot be given.
    if (year < kFirstYear || year > kLastYear || !ymd.ok() || *h >= kHoursPerDay || *mi >= kMinutesPerHour ||
        *s >= kSecondsPerMinute)
        return std::nullopt;
    return ClockMoment{sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s} + milliseconds{ms}};
}

std::optional<milliseconds> parseClockStep(std::string_view text) {
    // The shortest step has three characters, as in "+0s".
    if (text.size() < 3 || text[0] != '+') return std::nullopt;
    text.remove_prefix(1);
    const std::string_view units = "hms";
    std::size_t nextUnit = 0;  // units must come in the order h, m, s
    milliseconds total{0};
    while (!text.empty()) {
        std::size_t end = text.find_first_of(units);
        // No unit left means trailing text such as the "30" in "+1h30"; a unit at position 0 has
        // no number before it.
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        std::size_t unit = units.find(text[end]);
        // After 'h' (0) nextUnit is 1, so "+1h30m" goes on with 'm' (1), while "+1h1h" and "+1m2h"
        // stop here because 0 is below nextUnit.
        if (unit < nextUnit) return std::nullopt;
        nextUnit = unit + 1;
        std::string_view number = text.substr(0, end);
        std::string_view whole = number, fraction;
        if (std::size_t dot = number.find('.'); dot != std::string_view::npos) {
            if (text[end] != 's') return std::nullopt;  // fractions of seconds only
            whole = number.substr(0, dot);
            fraction = number.substr(dot + 1);
        }
        long long n = 0;
        // from_chars would accept a leading minus, so the digits are checked first.
        for (char c : whole)
            if (c < '0' || c > '9') return std::nullopt;
        auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), n);
        if (whole.empty() || ec != std::errc() || p != whole.data() + whole.size()) return std::nullopt;
        // The step limit in seconds, 864,000,000, bounds the number whatever its unit. This keeps
        // the millisecond sum from overflowing before the exact check at the end.
        if (n > kMaxStepHours * kMinutesPerHour * kSecondsPerMinute) return std::nullopt;
        int ms = 0;
        // Looking for the dot as well catches "5.s", whose fraction is empty and must be refused.
        if (!fraction.empty() || number.find('.') != std::string_view::npos) {
            auto f = fractionMillis(fraction);
            if (!f) return std::nullopt;
            ms = *f;
        }
        if (text[end] == 'h') total += hours{n};
        else if (text[end] == 'm') total += minutes{n};
        else total += seconds{n} + milliseconds{ms};
        text.remove_prefix(end + 1);
    }
    // The limit holds for the sum: "+240000h" passes, "+240000h1s" does not.
    if (total > hours{kMaxStepHours}) return std::nullopt;
    return total;
}

std::string utcMomentText(ClockMoment moment) {
    // floor rounds down to midnight, so the time of day left over is never negative, even before
    // 1970.
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> t{moment - day};
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                          static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
                          static_cast<int>(t.seconds().count()));
    std::string out(buf, static_cast<std::size_t>(n));
    if (auto ms = t.subseconds().count(); ms != 0) {
        // Padding matters: 5 ms must be written ".005", since ".5" would read back as 500.
        std::snprintf(buf, sizeof buf, ".%03d", static_cast<int>(ms));
        out += buf;
    }
    return out + "Z";
}

}  // namespace eng
